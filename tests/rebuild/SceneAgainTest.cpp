// The client's scene built again in one run, played as a person plays it against the local peer: a
// scene built after another one (that lost its connection and reconnected) reaches the map.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e/RoadSteps.h"

namespace {

// One client on the local peer, with the steps a person takes through it.
class PlayedClient : public e2e::RoadSteps {
public:
    void TestBody() override {}

    // The login view, the server list, the role window and its Enter: the corner map shows the hero.
    void ToTheMap() {
        AwaitLoginView();
        if (HasFatalFailure()) return;
        LogIn("alice", "secret-a");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
        CloseNotices();
        ASSERT_TRUE(person.ClickText("Local realm"));
        ASSERT_TRUE(UntilShown("Choose a role")) << "the role window\n" << person.ScreenDump();
        Wait(60);
        ASSERT_TRUE(person.ClickText("Enter")) << person.ScreenDump();
        ASSERT_TRUE(GameRequest(0x3040)) << "enter-game request";
        ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "the corner map's cell";
        Wait(30);
        if (person.Shows("Welcome")) CloseNotices();
    }
    // The peer drops the connection: the client checks the account again and is back on the map.
    void DropAndReconnect() {
        game().CloseConnection();
        ASSERT_TRUE(GameRequest(0x3040, 2)) << "the enter-game request after the reconnect";
        ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "back on the map";
        Wait(30);
    }
};

TEST(SceneAgain, ASceneBuiltAfterOneThatReconnectedReachesTheMap) {
    {
        PlayedClient first;
        first.ToTheMap();
        if (::testing::Test::HasFatalFailure()) return;
        first.DropAndReconnect();
        if (::testing::Test::HasFatalFailure()) return;
    }
    PlayedClient second;
    second.ToTheMap();
}

}  // namespace
