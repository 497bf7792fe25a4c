// Leaving the game from the settings window, played as a person plays it: "Log out" takes the player
// back to the role window of the same account, "Switch account" back to the login view; from either
// the person enters the map again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/protocol/builders/SocialBuilders.h"

namespace {

class LogOutTest : public e2e::RoadSteps {
protected:
    // The countdown banner lies over the hero's bars while it counts: it is held, as the guide is, so
    // that the bars are read as the function bar leaves them.
    LogOutTest() : RoadSteps(HoldTheGuideAndBanner()) {}

    // The bag opened and closed again through the function bar, as on the road: the demo world's
    // new-function guide plays out meanwhile.
    void UseTheBag() {
        UnfoldTheBar();
        Press("Bar/RideButtonNo");
        ASSERT_TRUE(UntilShown("Tidy")) << "the bag window";
        Wait(30);
        ASSERT_NO_FATAL_FAILURE(PlayTheGuide());
        Press("Builder/Close");
        ASSERT_TRUE(RunUntil([&] { return !person.Shows("Tidy"); })) << "the bag closed";
    }
    // The settings window through the function bar, as the road test opens it.
    void OpenTheSettings() {
        UnfoldTheBar();
        Press("Bar/MapButton");
        ASSERT_TRUE(UntilShown("Auto play")) << "the settings window";
        Wait(10);
    }
    // The chat window through the function bar.
    void OpenTheChat() {
        UnfoldTheBar();
        Press("Bar/TaskButton");
        ASSERT_TRUE(UntilShown("Send")) << "the chat window";
        Wait(10);
    }
    // Off the map: neither the corner map's cell nor the settings window shows.
    bool LeftTheMap() const { return HeroCell().empty() && !person.Shows("Auto play"); }
};

TEST_F(LogOutTest, LogOutLeadsBackToTheRoleWindowOfTheSameAccount) {
    EnterTheMap();
    UseTheBag();
    OpenTheSettings();
    Screenshot("9_settings");
    const size_t checks = web().RequestsTo("/account/check").size();
    ASSERT_TRUE(person.ClickText("Log out"));
    // The dialog that leads the way back says so in front, clear of what the map screen still shows.
    ASSERT_TRUE(UntilShown("Returning to login")) << "the return dialog\n" << person.ScreenDump();
    // The settings window goes as the dialog comes; on a busy machine a frame or two later.
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Log out"); })) << "the settings window stays\n" << person.ScreenDump();
    Wait(2);
    EXPECT_EQ(person.CoveredBy("Returning to login"), "");
    EXPECT_EQ(CrossedTexts("Returning to login"), "") << person.ScreenDump();
    Screenshot("9_leaving");

    // The same account logs in again at once: no new sign-in, the role window comes up.
    ASSERT_TRUE(GameRequest(0x3000, 2)) << "the second login\n" << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Choose a role")) << "the role window\n" << person.ScreenDump();
    EXPECT_TRUE(LeftTheMap()) << person.ScreenDump();
    EXPECT_EQ(web().RequestsTo("/sdk/login").size(), 1u) << "the account is kept";
    EXPECT_EQ(web().RequestsTo("/account/check").size(), checks) << "no re-check on a player's own request";
    Wait(30);
    Screenshot("9a_logged_out");
    // Nothing of the way back stays on the role window: the dialog that led the teardown is gone.
    CloseNotices();
    UntilAnswered(30);
    EXPECT_FALSE(person.Shows("Returning to login")) << person.ScreenDump();
    EXPECT_FALSE(person.Shows("Lucky charm")) << "a chat line of the map\n" << person.ScreenDump();
    Screenshot("9a_role_window");
    // The login base window lies behind the role window, which hides it: along a row of the role
    // window's face over the base window's left edge, and along one over the name on its banner, the
    // face shows one colour.
    for (const auto& [y, x0, x1] : {std::tuple{300, 80, 120}, std::tuple{440, 318, 482}}) {
        const std::vector<uint32_t> row = RowColours(y, x0, x1);
        for (size_t i = 0; i < row.size(); ++i) {
            const auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xff); };
            int apart = 0;
            for (int shift : {0, 8, 16}) apart = std::max(apart, std::abs(channel(row[i], shift) - channel(row[0], shift)));
            EXPECT_LE(apart, 3) << "row " << y << ", x " << x0 + static_cast<int>(i) << ": " << std::hex << row[i] << " beside "
                                << row[0] << ": the window behind shows through";
        }
    }

    EnterWithTheRole(2);
    Screenshot("9b_entered_again");
    // The function bar folded when the map was left, and stays so: nothing of it lies over the
    // hero's bars. The world plays its new-function guide again on entry; its caption passes over
    // the bars while it leads to its button, so the bars are read once it has ended.
    ASSERT_NO_FATAL_FAILURE(PlayTheGuide());
    // The map's messages (the hero's bars among them) have come.
    UntilAnswered(10);
    ASSERT_TRUE(person.Shows("100/100"));
    EXPECT_EQ(person.CoveredBy("100/100"), "") << "the hero's health under the function bar's band\n" << person.ScreenDump();
    // The function bar works on the second visit as on the first.
    OpenTheSettings();
    Screenshot("9d_settings_again");
}

TEST_F(LogOutTest, SwitchAccountLeadsBackToTheLoginView) {
    EnterTheMap();
    // A line for the first account: it shows above the display and goes into the chat.
    ASSERT_TRUE(game().Push(testsupport::social::Notice3F21(11, 0, "Your parcel waits at the well")));
    ASSERT_TRUE(UntilShown("Your parcel waits at the well")) << "the first account's line";
    OpenTheChat();
    EXPECT_TRUE(person.Shows("Your parcel waits at the well")) << "the line in the first account's chat";
    Press("Scaled/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Send"); })) << "the chat closed";
    OpenTheSettings();
    ASSERT_TRUE(person.ClickText("Switch account"));

    // The account is dropped: the login view comes up, off the map.
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Account login") && LeftTheMap(); }))
        << "the login view\n" << person.ScreenDump();
    EXPECT_EQ(game().CountRequests(0x3000), 1u) << "no login before a new sign-in";
    Wait(30);
    Screenshot("9c_switched_account");

    // Another account signs in and enters.
    AwaitLoginView();
    LogIn("bob", "secret-b");
    ASSERT_TRUE(RunUntil([&] { return web().RequestsTo("/sdk/login").size() == 2; })) << "the second sign-in";
    EXPECT_EQ(web().RequestsTo("/sdk/login")[1].Field("account"), "bob");
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list\n" << person.ScreenDump();
    CloseNotices();
    ASSERT_TRUE(person.ClickText("Local realm"));
    EnterWithTheRole(2);
    Screenshot("9d_other_account_map");
    // The other account's chat holds nothing of the first one's.
    OpenTheChat();
    Screenshot("9e_chat_of_the_other_account");
    EXPECT_FALSE(person.Shows("Your parcel waits at the well")) << person.ScreenDump();
}

}  // namespace
