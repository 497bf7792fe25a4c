// A map with three characters pushed by the local game server, and one of them moved, over loopback.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tests/support/protocol/builders/WorldBuilders.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Scenario.h"

namespace {

using devserver::DevServer;
using devserver::Scenario;

constexpr const char* MapScenario = R"({
  "pushes": [
    {"after": "connect", "messages": [
      {"world": "own", "name": "Hero", "id": 1, "x": 5, "y": 6, "dir": 2, "bar": 100},
      {"world": "map", "name": "meadow", "x": 5, "y": 6, "dir": 2},
      {"world": "character", "id": 2, "name": "Wolf", "x": 10, "y": 11},
      {"world": "character", "id": 3, "name": "Crow", "x": 20, "y": 21}]},
    {"after": "0x3200", "messages": [{"world": "move", "id": 2, "x": 12, "y": 13, "dir": 4, "mode": 0}]}
  ],
  "replies": {"0x3200": [{"world": "move_answer", "sequence": 1, "x": 6, "y": 6, "dir": 3}]}
})";

class WorldOverLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        DevServer::Options options;
        options.scenario = Scenario::FromJsonText(MapScenario);
        server = std::make_unique<DevServer>(options);
        ASSERT_NE(server->Start(), 0);
        for (auto name : {"Connected", "ErrorText", "Message3003", "Message3F00", "Message3F01", "Message3201B",
                          "Message3202"}) {
            events.Watch(name);
        }
        session = std::make_unique<GameSession>(&clock);
        session->Connect("127.0.0.1", server->Port());
        ASSERT_TRUE(events.WaitFor("Connected"));
    }

    void TearDown() override {
        if (session) session->Disconnect();
        if (server) server->Stop();
    }

    std::shared_ptr<InterCharacter> Character(const std::string& key) {
        auto map = session->MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        return map->CharactersByKey.Get(key);
    }

    base::ManualTimerService clock;
    testsupport::EventRecorder events;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<GameSession> session;
};

TEST_F(WorldOverLoopback, MapWithThreeCharactersAndOneMoved) {
    ASSERT_TRUE(events.WaitFor("Message3F01", 2));
    EXPECT_EQ(session->MapInfo.Get()->MapName.Get(), "meadow");
    {
        auto map = session->MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        EXPECT_EQ(map->CharactersByKey.Size(), 3u);
    }
    EXPECT_EQ(Character("1"), session->GetPlayer());

    session->SendMoveRequest(3, 6, 6);
    ASSERT_TRUE(events.WaitFor("Message3201B"));
    ASSERT_TRUE(events.WaitFor("Message3202"));
    EXPECT_EQ(events.Count("ErrorText"), 0u);

    auto& player = *session->GetPlayer();
    EXPECT_EQ(session->AckedMoveSequence.load(), 1);
    EXPECT_EQ(player.CellX.Get(), 6);
    EXPECT_EQ(player.Direction.Get(), 3);
    auto wolf = Character("2");
    EXPECT_EQ(wolf->CellX.Get(), 12);
    EXPECT_EQ(wolf->CellY.Get(), 13);
    EXPECT_EQ(wolf->Direction.Get(), 4);
    EXPECT_EQ(Character("3")->CellX.Get(), 20) << "the others stay where they are";
    auto moved = events.Payloads("Message3202")[0].AsTable();
    EXPECT_TRUE(moved->Get(PayloadKey::CharacterId) == Value::UInt32(2));
    EXPECT_EQ(server->CountRequests(0x3200), 1u);
}

}  // namespace

namespace {

TEST(WorldScenario, NamedMessagesMatchTheBuildersAndBadOnesAreRefused) {
    auto scenario = devserver::Scenario::FromJsonText(
        R"({"replies": {"0x3200": [{"world": "move", "id": "0x2", "x": 1, "y": 2, "dir": 3, "mode": 1},
                                  {"world": "leave", "id": 2}]}})");
    EXPECT_EQ(scenario.replies[0x3200],
              testsupport::Concat({testsupport::world::OtherMoves(1, 3, 2, 2, 1), testsupport::world::CharacterLeaves(2)}));
    for (const char* bad : {R"({"pushes": [{"messages": [{"world": "fly"}]}]})",
                            R"({"pushes": [{"messages": [{"world": "move", "x": "east"}]}]})",
                            R"({"pushes": [{"messages": [{"world": "character", "name": 5}]}]})"}) {
        EXPECT_THROW(devserver::Scenario::FromJsonText(bad), devserver::ScenarioError) << bad;
    }
}

}  // namespace
