// A skill used from the bar reaches the local peer: skill 105 at a selected monster sends 106 first,
// then 105, each with the target's cell and id and the running action counter; goods from the item slot
// arrive as a use request for their bag place.
#include <chrono>
#include <thread>

#include "core/NetMessageReceiver.h"
#include "tests/shortcut/ShortcutFixture.h"
#include "tools/devserver/DevServer.h"

namespace shortcuttest {
namespace {

devserver::DevServer::Options PeerOptions() { return devserver::DevServer::Options::Quiet("{}"); }

class PeerFlowTest : public ShortcutTest {
protected:
    PeerFlowTest() : game(PeerOptions()) {
        EXPECT_NE(game.Start(), 0);
        live = std::make_shared<GameSession>();
        auto player = std::make_shared<InterPlayer>();
        player->Name = "Aria";
        player->Id = 1;
        live->Player.Set(player);
        live->SetGoodsTemplates(std::make_shared<GoodsTemplateTable>());
        live->SetProgressCounters(std::make_shared<ProgressTable>());
        GameGlobals::Session.Set(live);
        live->Connect("127.0.0.1", game.Port());
        EXPECT_TRUE(RunUntil([&] { return game.Connected(); }));
    }
    ~PeerFlowTest() override {
        LeavePeer(game, live);
    }
    std::vector<devserver::DecodedRequest> Of(int32_t opcode) {
        std::vector<devserver::DecodedRequest> out;
        for (const auto& r : game.Requests())
            if (r.opcode == opcode) out.push_back(r);
        return out;
    }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
};

TEST_F(PeerFlowTest, ASkillAndGoodsFromTheBarArriveAtThePeer) {
    MakeHero(5, 5);
    auto* monster = AddActor(502, 77, 8, 9);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(monster);
    Bar();
    Slot(0).SetEntry(105, 1283, 0, 0);
    Slot(0).Activate();
    ASSERT_TRUE(RunUntil([&] { return Of(0x3250).size() >= 2; }));
    auto uses = Of(0x3250);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].Number(0), 106);
    EXPECT_EQ(uses[1].Number(0), 105);
    for (const auto& u : uses) {
        EXPECT_EQ(u.Number(1), 8);
        EXPECT_EQ(u.Number(2), 9);
        EXPECT_EQ(u.Number(3), 77);
        EXPECT_EQ(u.Number(6), 0);
    }
    EXPECT_EQ(uses[1].Number(4), uses[0].Number(4) + 1);  // the action counter runs on

    sessiontest::PutRecord(*live, 12, 10040);
    Slot(9).SetEntry(10040, 1027, 12, 44);
    Slot(9).Activate();
    ASSERT_TRUE(RunUntil([&] { return !Of(0x3600).empty(); }));
    EXPECT_EQ(Of(0x3600)[0].Number(0), 12);
    EXPECT_EQ(Of(0x3600)[0].Number(1), 10040);
}

}  // namespace
}  // namespace shortcuttest
