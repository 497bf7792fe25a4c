// The client's scene built again in one run, played as a person plays it against the local peer: a
// scene built after another one (that lost its connection and reconnected) reaches the map, and one
// built after a scene that ended with a figure's panel up still shows the new-function banner (it waited
// for the last scene's panel to go).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "tests/support/e2e/RoadSteps.h"

namespace {

// One client on the local peer, with the steps a person takes through it.
class PlayedClient : public e2e::RoadSteps {
public:
    explicit PlayedClient(e2e::ClientOptions options = {}) : RoadSteps(std::move(options)) {}
    void TestBody() override {}

    // The demo world's new-function push, held until the test lets it come.
    static constexpr const char* HeldFeature = "the_new_function_banner";
    static e2e::ClientOptions HoldingTheFeature() {
        return {.world = [](devserver::Scenario& world) {
            Hold(world, HeldFeature, R"({"opcode": "0x3FD9", "fields": [{"i32": 0}, {"text": "gems"}, {"text": ""}, {"text": ""}]})");
        }};
    }
    // The held new-function push comes once the peers are quiet: its banner slides in.
    void LetTheFeatureComeAndSeeItsBanner() {
        UntilAnswered(30);
        ASSERT_TRUE(game().Release(HeldFeature));
        EXPECT_TRUE(UntilShown("New function")) << "the banner\n" << person.ScreenDump();
    }
    // A press under Aldo's name plate: his panel comes up with his name.
    void TapAldo() {
        ASSERT_NO_FATAL_FAILURE(PressUnderThePlate("Aldo"));
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& t : person.VisibleTexts())
                if (t.path.find("TargetPanel") != std::string::npos && t.text == "Aldo") return true;
            return false;
        })) << "Aldo's panel\n" << person.ScreenDump();
    }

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

TEST(SceneAgain, ASceneBuiltAfterOneLeftWithAFiguresPanelUpShowsTheNewFunctionBanner) {
    {
        PlayedClient first;
        first.ToTheMap();
        if (::testing::Test::HasFatalFailure()) return;
        first.TapAldo();
        if (::testing::Test::HasFatalFailure()) return;
    }
    PlayedClient second(PlayedClient::HoldingTheFeature());
    second.ToTheMap();
    if (::testing::Test::HasFatalFailure()) return;
    second.LetTheFeatureComeAndSeeItsBanner();
}

}  // namespace
