// The keys a desktop player expects and the windows a person puts away, played as a person plays them:
// Tab from field to field, Return to log in and to enter with the role, Escape to put away what is in
// front; Back from the role window to the login view and in again; the storage beside the bag over the
// heads-up display and gone with the bag; the corner map's ring button, after which the corner map stays.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "tests/support/e2e/RoadSteps.h"

namespace {

class KeysAndWindowsTest : public e2e::RoadSteps {
protected:
    // The guide held, and the demo world's unlocks of the skill, friends and ranking buttons: the
    // notice test presses locked ones.
    KeysAndWindowsTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              Hold(world, HeldGuide, GuideMessage);
              Hold(world, "the unlocks",
                   R"({"opcode": "0x3FD9", "fields": [{"i32": 2}, {"text": "arts"}, {"text": ""}, {"text": ""}]},)"
                   R"({"opcode": "0x3FD9", "fields": [{"i32": 2}, {"text": "pals"}, {"text": ""}, {"text": ""}]},)"
                   R"({"opcode": "0x3FD9", "fields": [{"i32": 2}, {"text": "rank"}, {"text": ""}, {"text": ""}]})");
          }}) {}

    // The notice board over a start-up dialog, put away with Escape.
    void EscapeTheNotices() {
        ASSERT_TRUE(UntilShown("Welcome")) << "the notices\n" << person.ScreenDump();
        Wait(10);
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return !person.Shows("Welcome"); })) << "Escape puts the notices away";
        Wait(5);
    }
    // From the login view to the role window, by presses.
    void ToTheRoleWindow() {
        AwaitLoginView();
        LogIn("alice", "secret-a");
        ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
        CloseNotices();
        ASSERT_TRUE(person.ClickText("Local realm"));
        ASSERT_TRUE(UntilShown("Choose a role")) << "the role window";
        Wait(60);
    }
    void ToTheMap() {
        ToTheRoleWindow();
        ASSERT_TRUE(person.ClickText("Enter")) << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "the corner map's cell";
        Wait(30);
        if (person.Shows("Welcome")) CloseNotices();
    }
    // The bag through the function bar; the demo world's guide to the bar plays out over it.
    void OpenTheBag() {
        UnfoldTheBar();
        Press("Bar/RideButtonNo");
        ASSERT_TRUE(UntilShown("Tidy")) << "the bag window";
        Wait(30);
        ASSERT_NO_FATAL_FAILURE(PlayTheGuide());
    }
};

TEST_F(KeysAndWindowsTest, TabReturnAndEscapeLogInAndEnterAsOnADesktop) {
    AwaitLoginView();
    ASSERT_TRUE(person.ClickText("Account")) << "the account field";
    person.Type("alice");
    person.PressKey(SDLK_TAB);
    person.Type("secret-a");
    Wait(3);
    Screenshot("k1_login_by_keys");
    EXPECT_TRUE(person.Shows("alice")) << person.ScreenDump();
    EXPECT_FALSE(person.Shows("secret-a")) << "the password is never shown\n" << person.ScreenDump();
    EXPECT_TRUE(person.Shows("********")) << "Tab moved to the password field\n" << person.ScreenDump();
    person.PressKey(SDLK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return !web().RequestsTo("/sdk/login").empty(); })) << "Return logs in";
    EXPECT_EQ(web().RequestsTo("/sdk/login").size(), 1u) << "one sign-in";
    EXPECT_EQ(web().RequestsTo("/sdk/login")[0].Field("account"), "alice");
    EXPECT_EQ(web().RequestsTo("/sdk/login")[0].Field("password"), "secret-a");

    ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
    ASSERT_NO_FATAL_FAILURE(EscapeTheNotices());
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_TRUE(UntilShown("Choose a role")) << "the role window";
    Wait(60);
    ASSERT_NO_FATAL_FAILURE(EscapeTheNotices());
    Screenshot("k2_role_window_by_keys");
    EXPECT_EQ(game().CountRequests(0x3040), 0u);
    person.PressKey(SDLK_RETURN);
    ASSERT_TRUE(GameRequest(0x3040)) << "Return enters with the role";
    ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "on the map";
}

TEST_F(KeysAndWindowsTest, BackFromTheRoleWindowLeadsToTheLoginViewAndInAgain) {
    ToTheRoleWindow();
    CloseNotices();
    const size_t logins = web().RequestsTo("/sdk/login").size();
    ASSERT_TRUE(person.ClickText("Back"));
    ASSERT_TRUE(UntilShown("Account login")) << "the login view\n" << person.ScreenDump();
    Wait(30);
    if (person.Shows("Welcome")) CloseNotices();
    Screenshot("k3_back_to_the_login_view");
    for (const char* part : {"Account", "Password", "Log in"}) EXPECT_FALSE(person.Covered(part)) << part << "\n" << person.ScreenDump();
    // In again, as the first time.
    LogIn("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return web().RequestsTo("/sdk/login").size() > logins; })) << "the second sign-in";
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list again\n" << person.ScreenDump();
    CloseNotices();
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_TRUE(UntilShown("Choose a role")) << "the role window again";
    Wait(60);
    ASSERT_TRUE(person.ClickText("Enter")) << person.ScreenDump();
    ASSERT_TRUE(GameRequest(0x3040)) << "enter-game request";
    ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "on the map";
}

TEST_F(KeysAndWindowsTest, TheStorageStandsOverTheHudAndGoesWithTheBagOrEscape) {
    ToTheMap();
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(OpenTheBag());
        // The function bar folds itself a while after it opened: a person waits for it to go from under
        // the bag's buttons, which it would otherwise take the presses of.
        ASSERT_TRUE(RunUntil([&] { return !person.WidgetCentre("Bar/RideButtonNo"); })) << "the function bar folded";
        Press("Content/Bottom/Storage");
        ASSERT_TRUE(UntilShown("Take out")) << "the storage\n" << person.ScreenDump();
        Wait(20);
        if (round == 0) Screenshot("k4_storage");
        // A passing toast may stand over the buttons for its few seconds; a person waits for it to go.
        for (const char* part : {"Take out", "Refresh", "Storage"}) {
            RunUntil([&] { return person.CoveredBy(part).empty(); });
            EXPECT_EQ(person.CoveredBy(part), "") << part << " lies under another panel\n" << person.WidgetDump();
        }
        ASSERT_TRUE(person.WidgetCentre("Content/Close")) << "the storage's close control\n" << person.WidgetDump();
        EXPECT_FALSE(person.WidgetCentre("Builder/Close")) << "one close control for the bag and its storage";
        if (round == 0) {
            person.PressKey(SDLK_ESCAPE);
        } else {
            Press("Content/Close");
        }
        ASSERT_TRUE(RunUntil([&] { return !person.Shows("Take out") && !person.Shows("Tidy"); }))
            << (round == 0 ? "Escape" : "the close control") << " puts the storage and the bag away\n" << person.ScreenDump();
        Wait(30);
        EXPECT_FALSE(person.Shows("Take out")) << "nothing closed comes back";
        EXPECT_FALSE(person.WidgetCentre("Content/Close")) << person.WidgetDump();
    }
    Screenshot("k5_storage_gone");
}

TEST_F(KeysAndWindowsTest, EscapePutsAwayTheWindowInFrontAndOneCloseEach) {
    ToTheMap();
    ASSERT_NO_FATAL_FAILURE(OpenTheBag());
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Tidy"); })) << "Escape closes the bag";
    // The chat window has its own close control: the frame's one at the screen's corner is not there too.
    UnfoldTheBar();
    Press("Bar/TaskButton");
    ASSERT_TRUE(UntilShown("Send")) << "the chat window";
    Wait(10);
    EXPECT_FALSE(person.WidgetCentre("Builder/Close")) << "one close control for the chat\n" << person.WidgetDump();
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Send"); })) << "Escape closes the chat";
}

TEST_F(KeysAndWindowsTest, TheCornerMapsRingButtonLeavesTheCornerMapInPlace) {
    ToTheMap();
    const std::string cell = HeroCell();
    Press("Panel/Travel");
    ASSERT_TRUE(RunUntil([&] { return game().CountRequests(0x3F91) > 0; })) << "the travel request";
    Wait(60);
    Screenshot("k6_after_the_ring_button");
    EXPECT_FALSE(HeroCell().empty()) << "the corner map still shows the hero's cell\n" << person.ScreenDump();
    EXPECT_TRUE(person.WidgetCentre("Panel/Travel")) << "and its buttons\n" << person.WidgetDump();
}

// Notices that come one after another: each shows its words and goes, none stays an empty box.
TEST_F(KeysAndWindowsTest, NoticesOneAfterAnotherEachShowTheirWordsAndGo) {
    ToTheMap();
    UnfoldTheBar();
    Press("RankButtonsNo1/Lock");
    ASSERT_TRUE(UntilShown("Opens at lv 20.")) << "the first notice\n" << person.ScreenDump();
    Press("FriendsButtonNo/Lock");
    ASSERT_TRUE(UntilShown("Opens at lv 15")) << "the second notice, over the first\n" << person.ScreenDump();
    Wait(10);
    Screenshot("k7_two_notices");
    EXPECT_TRUE(person.Shows("Opens at lv 20.")) << "the first one moved up\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Opens at lv 20.") && !person.Shows("Opens at lv 15"); }))
        << "both go\n" << person.ScreenDump();
    Wait(30);
    Screenshot("k8_notices_gone");
}

}  // namespace
