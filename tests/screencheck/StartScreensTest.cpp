// The start screens as a new user meets them: the account login, the server list, the role window and
// the notice board, each way back pressed and each key tried, read off the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "tests/support/e2e/RoadSteps.h"

namespace {

// How a person goes back: the screen's Back, or Escape (the device's Back key).
struct Way {
    const char* name;
    bool escape;
};

class StartScreens : public e2e::RoadSteps, public ::testing::WithParamInterface<Way> {
protected:
    StartScreens() : RoadSteps(HoldLaterPushes()) {}

    void GoBack() {
        if (GetParam().escape) {
            person.PressKey(SDLK_ESCAPE);
        } else {
            ASSERT_TRUE(person.ClickText("Back")) << "a Back on this screen\n" << person.ScreenDump();
        }
    }
    // The server list with nothing over it.
    void AtTheServerList() {
        ASSERT_NO_FATAL_FAILURE(AwaitLoginView());
        ASSERT_NO_FATAL_FAILURE(LogIn("alice", "secret-a"));
        ASSERT_TRUE(UntilShown("Local realm")) << "the server list\n" << person.ScreenDump();
        ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
        ASSERT_FALSE(person.WidgetCentre("Board/Close")) << person.ScreenDump();
    }
};

// The server list leads back to the account login, by its Back and by Escape; logging in again (the
// same account) lists the servers again and leads on. It had no Back, and Escape did nothing.
TEST_P(StartScreens, TheServerListLeadsBackToTheAccountLogin) {
    ASSERT_NO_FATAL_FAILURE(AtTheServerList());
    Screenshot(std::string("start_server_list_") + GetParam().name);
    ASSERT_NO_FATAL_FAILURE(GoBack());
    EXPECT_TRUE(RunUntil([&] { return person.Shows("Account login") && !person.Shows("Choose a server"); }))
        << "still the server list\n" << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    for (const char* part : {"Account", "Password", "Log in"}) EXPECT_FALSE(person.Covered(part)) << part << "\n" << person.ScreenDump();
    Screenshot(std::string("start_back_to_login_") + GetParam().name);
    ASSERT_NO_FATAL_FAILURE(LogIn("alice", "secret-a"));
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list again\n" << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_NO_FATAL_FAILURE(EnterWithTheRole(1));
}

// The role window goes one screen back, to the server list (not past it to the account login), by its
// Back and by Escape; a server picked there leads to the roles again and into the game.
TEST_P(StartScreens, TheRoleWindowLeadsBackToTheServerList) {
    ASSERT_NO_FATAL_FAILURE(ToTheRoleWindow());
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_NO_FATAL_FAILURE(GoBack());
    EXPECT_TRUE(RunUntil([&] { return person.Shows("Local realm") && !person.Shows("Choose a role"); }))
        << "not the server list\n" << person.ScreenDump();
    EXPECT_FALSE(person.Shows("Account login")) << "past the server list\n" << person.ScreenDump();
    Screenshot(std::string("start_roles_back_to_servers_") + GetParam().name);
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_NO_FATAL_FAILURE(EnterWithTheRole(1));
}

INSTANTIATE_TEST_SUITE_P(Start, StartScreens, ::testing::Values(Way{"back", false}, Way{"escape", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class StartCreation : public e2e::RoadSteps {
protected:
    StartCreation() : RoadSteps(HoldLaterPushes()) {}
};

// The creation screen names the three professions as every other window names them ("Mage", not a
// word of its own), each caption in sight; its Back leads to the roles again.
TEST_F(StartCreation, TheCreationScreenNamesTheProfessionsAsTheOtherWindowsDo) {
    ASSERT_NO_FATAL_FAILURE(ToTheRoleWindow());
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_TRUE(person.ClickText("+ New role")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Create a role")) << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    Screenshot("start_creation");
    for (const char* caption : {"Warrior", "Mage", "Archer", "Male", "Female", "Roll", "Create", "Back"}) {
        EXPECT_TRUE(person.Shows(caption)) << caption << "\n" << person.ScreenDump();
        EXPECT_FALSE(person.Covered(caption)) << caption << "\n" << person.ScreenDump();
    }
    EXPECT_FALSE(person.Shows("Magus")) << "a profession named as no other window names it\n" << person.ScreenDump();
    ASSERT_TRUE(person.ClickText("Mage")) << person.ScreenDump();
    ASSERT_TRUE(person.ClickText("Back")) << person.ScreenDump();
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Create a role") && person.Shows("Choose a role"); })) << person.ScreenDump();
}

class StartNotices : public e2e::RoadSteps {
protected:
    StartNotices() : RoadSteps(HoldLaterPushes()) {}

    bool BoardShown() const { return person.WidgetCentre("Board/Close").has_value(); }
    // The board comes on its own as a start screen opens, or the screen settles without it.
    bool BoardComesOnItsOwn() { return UntilDoneOrQuiet([&] { return BoardShown(); }, 90); }
};

// Notices a person has read and closed stay closed while they go back and forth between the start
// screens; the role window's Notices shows them again on request. They came back over each screen.
TEST_F(StartNotices, ANoticeClosedStaysClosedBackAndForth) {
    ASSERT_NO_FATAL_FAILURE(AwaitLoginView());
    ASSERT_NO_FATAL_FAILURE(LogIn("alice", "secret-a"));
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return BoardShown() && person.Shows("Welcome"); })) << "the notices come once\n" << person.ScreenDump();
    ASSERT_TRUE(person.ClickWidget("Board/Close"));
    ASSERT_TRUE(RunUntil([&] { return !BoardShown(); })) << person.ScreenDump();

    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_TRUE(UntilShown("Choose a role")) << person.ScreenDump();
    EXPECT_FALSE(BoardComesOnItsOwn()) << "the closed notices over the role window\n" << person.ScreenDump();
    Screenshot("start_roles_without_the_notices");

    // Asked for, they come.
    ASSERT_TRUE(person.ClickText("Notices")) << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return BoardShown() && person.Shows("Welcome"); })) << "the notices on request\n" << person.ScreenDump();
    ASSERT_TRUE(person.ClickWidget("Board/Close"));
    ASSERT_TRUE(RunUntil([&] { return !BoardShown(); })) << person.ScreenDump();

    ASSERT_TRUE(person.ClickText("Back")) << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Local realm") && !person.Shows("Choose a role"); })) << person.ScreenDump();
    EXPECT_FALSE(BoardComesOnItsOwn()) << "the closed notices over the server list\n" << person.ScreenDump();
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_TRUE(UntilShown("Choose a role")) << person.ScreenDump();
    EXPECT_FALSE(BoardComesOnItsOwn()) << "the closed notices over the role window again\n" << person.ScreenDump();
}

}  // namespace
