// The keys a desktop player expects and the windows a person puts away, played as a person plays them:
// Tab from field to field, Return to log in and to enter with the role, Escape to put away what is in
// front; Back from the role window to the login view and in again; the storage beside the bag over the
// heads-up display and gone with the bag; the corner map's ring button, after which the corner map stays.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"

namespace {

class KeysAndWindowsTest : public e2e::RoadSteps {
protected:
    // The guide held, and the demo world's unlocks of the skill, friends and ranking buttons: the
    // notice test presses locked ones. The countdown banner too: it comes by the clock mid-screen,
    // where the guide's bubbles stand, and on a slow build it came while the new-player guide's texts
    // were read.
    KeysAndWindowsTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              Hold(world, HeldGuide, GuideMessage);
              Hold(world, HeldBanner, BannerMessage);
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
    // The notices put away stay away; asked for again, Escape puts them away, not the role window.
    EXPECT_FALSE(UntilDoneOrQuiet([&] { return person.Shows("Welcome"); }, 30)) << "the notices came back\n" << person.ScreenDump();
    ASSERT_TRUE(person.ClickText("Notices")) << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(EscapeTheNotices());
    ASSERT_TRUE(person.Shows("Choose a role")) << "Escape went past the notices\n" << person.ScreenDump();
    Screenshot("k2_role_window_by_keys");
    EXPECT_EQ(game().CountRequests(0x3040), 0u);
    person.PressKey(SDLK_RETURN);
    ASSERT_TRUE(GameRequest(0x3040)) << "Return enters with the role";
    ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "on the map";
}

// Back from the role window leads to the server list, and the list's Back on to the login view.
TEST_F(KeysAndWindowsTest, BackFromTheRoleWindowLeadsToTheLoginViewAndInAgain) {
    ASSERT_NO_FATAL_FAILURE(ToTheRoleWindow());
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    const size_t logins = web().RequestsTo("/sdk/login").size();
    ASSERT_TRUE(person.ClickText("Back"));
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Local realm") && !person.Shows("Choose a role"); }))
        << "the server list\n" << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_TRUE(person.ClickText("Back"));
    ASSERT_TRUE(UntilShown("Account login")) << "the login view\n" << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    Screenshot("k3_back_to_the_login_view");
    for (const char* part : {"Account", "Password", "Log in"}) EXPECT_FALSE(person.Covered(part)) << part << "\n" << person.ScreenDump();
    // In again, as the first time.
    LogIn("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return web().RequestsTo("/sdk/login").size() > logins; })) << "the second sign-in";
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list again\n" << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_NO_FATAL_FAILURE(EnterWithTheRole(1));
}

TEST_F(KeysAndWindowsTest, TheStorageStandsOverTheHudAndGoesWithTheBagOrEscape) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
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
        // What the peer answers to the closing has come.
        UntilAnswered(30);
        EXPECT_FALSE(person.Shows("Take out")) << "nothing closed comes back";
        EXPECT_FALSE(person.WidgetCentre("Content/Close")) << person.WidgetDump();
    }
    Screenshot("k5_storage_gone");
}

TEST_F(KeysAndWindowsTest, EscapePutsAwayTheWindowInFrontAndOneCloseEach) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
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
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::string cell = HeroCell();
    Press("Panel/Travel");
    ASSERT_TRUE(RunUntil([&] { return game().CountRequests(0x3F91) > 0; })) << "the travel request";
    // Its answer has come.
    UntilAnswered(60);
    Screenshot("k6_after_the_ring_button");
    EXPECT_FALSE(HeroCell().empty()) << "the corner map still shows the hero's cell\n" << person.ScreenDump();
    EXPECT_TRUE(person.WidgetCentre("Panel/Travel")) << "and its buttons\n" << person.WidgetDump();
}

// Notices that come one after another: each shows its words and goes, none stays an empty box.
TEST_F(KeysAndWindowsTest, NoticesOneAfterAnotherEachShowTheirWordsAndGo) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("RankButtonsNo1/Lock");
    ASSERT_TRUE(UntilShown("Opens at level 20")) << "the first notice\n" << person.ScreenDump();
    Press("FriendsButtonNo/Lock");
    ASSERT_TRUE(UntilShown("Opens at level 15")) << "the second notice, over the first\n" << person.ScreenDump();
    Wait(10);
    Screenshot("k7_two_notices");
    EXPECT_TRUE(person.Shows("Opens at level 20")) << "the first one moved up\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Opens at level 20") && !person.Shows("Opens at level 15"); }))
        << "both go\n" << person.ScreenDump();
    Wait(30);
    Screenshot("k8_notices_gone");
}

}  // namespace

// The server notice and the new-function banner come over the Elder a while after entry: each leaves in
// its time, and then the Elder answers a press.
TEST_F(KeysAndWindowsTest, ThePushedNoticesGoSoThatAPersonReachesTheElder) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(UntilShown("Server notice")) << person.ScreenDump();
    Wait(10);
    Screenshot("k9_server_notice");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Server notice"); })) << "the notice leaves\n" << person.ScreenDump();
    const auto plate = person.FindText("Elder");
    ASSERT_TRUE(plate && plate->text == "Elder") << "the Elder's name plate\n" << person.ScreenDump();
    const e2e::ScreenPoint elder{plate->centre.x, plate->centre.y + 40};
    // The new-function banner ("Gems") came meanwhile; it goes in its time, as whatever else lies over
    // him (a passing line).
    ASSERT_TRUE(RunUntil([&] { return !person.OverInterface(elder); }))
        << "over the Elder: " << person.DrawnAt(elder) << "\n" << person.WidgetDump();
    Screenshot("k11_elder_in_reach");
    const size_t talks = game().CountRequests(0x3400);
    person.Click(elder);
    ASSERT_TRUE(GameRequest(0x3400, talks + 1)) << "the talk request";
    ASSERT_TRUE(UntilShown("Welcome, traveller")) << "the Elder's words\n" << person.ScreenDump();
    EXPECT_FALSE(person.Shows("Server notice")) << "the notice stays away";
}

// The new-player guide (it comes a second after a talk with the Elder): its hand points at the forge
// button in sight, its Next leads on to the next stage, and "Got it" puts the guide away.
TEST_F(KeysAndWindowsTest, TheNewPlayerGuideShowsItsHandAndNextAndItsBarGoesWithGotIt) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const auto guide = devserver::Scenario::FromJsonText(
        R"({"pushes": [{"messages": [{"opcode": "0x3FD9", "fields": [{"i32": 1}, {"text": "forg"}, {"text": ""}, {"text": ""}]}]}]})");
    ASSERT_TRUE(game().Push(guide.pushes.at(0).body));
    ASSERT_TRUE(UntilShown("New-player guide")) << "the guide\n" << person.ScreenDump();
    // Its introduction, cut short as a person may.
    Wait(10);
    if (person.Shows("Start")) {
        ASSERT_TRUE(person.ClickText("Start"));
    }
    ASSERT_TRUE(UntilShown("This is the forge.")) << "the first stage\n" << person.ScreenDump();
    Wait(60);  // the bar unfolds, the bubble slides in
    Screenshot("k12_guide_first_stage");
    const e2e::ScreenBox screen{0, 0, 800, 480};
    const auto inSight = [&](const std::optional<e2e::ScreenBox>& box) {
        return box && screen.Holds({box->left, box->top}) && screen.Holds({box->right, box->bottom});
    };
    std::string root;
    for (const auto& area : person.TouchAreas())
        if (area.path.size() > 12 && area.path.compare(area.path.size() - 12, 12, "/Bubble/Next") == 0)
            root = area.path.substr(0, area.path.size() - 12);
    ASSERT_FALSE(root.empty()) << "the bubble's Next\n" << person.WidgetDump();
    EXPECT_TRUE(inSight(person.DrawnBox(root + "/Pointer"))) << "the hand\n" << person.WidgetDump();
    EXPECT_TRUE(inSight(person.DrawnBox(root + "/Bubble"))) << "the bubble\n" << person.WidgetDump();
    EXPECT_TRUE(person.WidgetCentre("Bar/FriendsButtonNo") || person.WidgetCentre("Bar/FriendsButtonNo/Lock"))
        << "the forge button it points at\n" << person.WidgetDump();
    EXPECT_EQ(person.CoveredBy("Next"), "") << person.WidgetDump();
    // Next: the second stage.
    ASSERT_TRUE(person.ClickWidget("Bubble/Next"));
    ASSERT_TRUE(UntilShown("Your skills and items wait here.")) << "Next leads on\n" << person.ScreenDump();
    Wait(45);
    Screenshot("k13_guide_second_stage");
    EXPECT_TRUE(inSight(person.DrawnBox(root + "/Pointer"))) << "the hand\n" << person.WidgetDump();
    EXPECT_EQ(CrossedTexts("Your skills and items wait here."), "") << person.ScreenDump();
    // Its hint line lies over none of the function bar's captions, and a notice coming meanwhile lies
    // beside its bubble, not over it.
    EXPECT_EQ(CrossedTexts("Follow the hand, then tap Next"), "") << person.ScreenDump();
    const auto bubble = person.DrawnBox(root + "/Bubble");
    ASSERT_TRUE(bubble);
    for (int frame = 0; frame < 120; ++frame) {
        Wait(1);
        for (const auto& t : person.VisibleTexts()) {
            if (t.path.find("/Toasts/") == std::string::npos) continue;
            const bool meets = std::fabs(t.centre.x - (bubble->left + bubble->right) / 2) < (t.width + bubble->right - bubble->left) / 2 &&
                               std::fabs(t.centre.y - (bubble->top + bubble->bottom) / 2) < (t.height + bubble->bottom - bubble->top) / 2;
            if (meets) {
                ADD_FAILURE() << "the notice \"" << t.text << "\" over the guide's bubble";
                frame = 120;
                break;
            }
        }
    }
    // "Got it": the guide's bar over the top of the heads-up display slides away and stays away; the
    // guide itself goes on.
    ASSERT_TRUE(person.ClickText("Got it"));
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("New-player guide"); })) << "\"Got it\" puts the bar away\n" << person.ScreenDump();
    Wait(30);
    EXPECT_FALSE(person.Shows("Got it"));
    EXPECT_FALSE(person.Shows("New-player guide"));
}

// The message lines over the map take a press only where they draw: beside a short row, inside the
// span of the longest, the map takes the press and the hero walks; a press on a row's words walks nowhere.
TEST_F(KeysAndWindowsTest, TheMessageLinesTakeAPressOnlyWhereTheyDraw) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    constexpr uint16_t step = 0x34C5;
    const auto lines = [&] {
        std::vector<e2e::ScreenText> out;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("/MessagePanel/Lines/") != std::string::npos) out.push_back(t);
        return out;
    };
    // A point of the map beside a row, within the span of all rows, away from the figures under the
    // map's name plates.
    const auto besideARow = [&]() -> std::optional<e2e::ScreenPoint> {
        const auto shown = lines();
        if (shown.size() < 2) return std::nullopt;
        float right = 0;
        for (const auto& t : shown) right = std::max(right, t.centre.x + t.width / 2);
        for (const auto& t : shown) {
            for (float x = t.centre.x + t.width / 2 + 40; x < right - 15; x += 20) {
                const e2e::ScreenPoint at{x, t.centre.y};
                bool clear = !person.OverInterface(at);
                for (const auto& plate : person.VisibleTexts())
                    clear = clear && (plate.path.rfind("/UI Root", 0) == 0 || std::abs(plate.centre.x - x) > 45 ||
                                      at.y < plate.centre.y - 15 || at.y > plate.centre.y + 90);
                bool inRow = false;
                for (const auto& o : shown) inRow = inRow || (std::abs(o.centre.y - at.y) < o.height / 2 && o.centre.x + o.width / 2 > x - 15);
                if (clear && !inRow) return at;
            }
        }
        return std::nullopt;
    };
    std::optional<e2e::ScreenPoint> beside;
    ASSERT_TRUE(RunUntil([&] { return (beside = besideARow()).has_value(); }))
        << "the demo world's lines, of rows of different lengths\n" << person.ScreenDump();
    // A press on a row's plain words (no link, no channel mark) first: the hero stays.
    std::optional<e2e::ScreenText> words;
    for (const auto& t : lines())
        if (t.text.find_first_of("[]0123456789") == std::string::npos && t.width > 60 && (!words || t.width > words->width)) words = t;
    ASSERT_TRUE(words) << person.ScreenDump();
    const size_t before = game().CountRequests(step);
    person.Click(words->centre);
    // Whatever the press sends has reached the peer.
    UntilAnswered(30);
    EXPECT_EQ(game().CountRequests(step), before) << "a press on \"" << words->text << "\" walks the hero";
    Screenshot("k16_lines_pressed");
    // Beside a row: the map's (the rows may have changed meanwhile: a point beside one as they are now).
    ASSERT_TRUE(RunUntil([&] { return (beside = besideARow()).has_value(); })) << person.ScreenDump();
    const size_t steps = game().CountRequests(step);
    person.Click(*beside);
    EXPECT_TRUE(GameRequest(step, steps + 1))
        << "a press beside the lines at " << beside->x << "," << beside->y << " walks nowhere; drawn there: " << person.DrawnAt(*beside);
}

// A walk chosen on the map window's picture: the task panel's countdown bar shows while the walk counts down,
// clear of the heads-up display's captions, and goes when it ends; no empty bar stays on the map.
TEST_F(KeysAndWindowsTest, AWalkFromTheMapWindowLeavesNoBarBehind) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(Press("LittleMap(Clone)/Panel/FeatureC"));
    ASSERT_TRUE(UntilShown("village")) << "the map window's places\n" << person.ScreenDump();
    Wait(10);
    // A place on the window's map picture.
    const size_t steps = game().CountRequests(0x34C5);
    ASSERT_TRUE(person.ClickWidget("MapDisplay(Clone)/Picture")) << person.WidgetDump();
    ASSERT_TRUE(GameRequest(0x34C5, steps + 1)) << "the hero walks there";
    const auto bar = [&] { return person.DrawnBox("/UI Root/TaskSidePanel(Clone)/Countdown"); };
    ASSERT_TRUE(RunUntil([&] { return bar().has_value(); })) << "the countdown bar\n" << person.WidgetDump();
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("village"); })) << "Escape puts the map window away";
    Wait(10);
    Screenshot("k17_walk_countdown");
    std::string seconds;
    for (const auto& t : person.VisibleTexts())
        if (t.path.find("/Countdown/Seconds") != std::string::npos) seconds = t.text;
    if (!seconds.empty()) {
        EXPECT_EQ(CrossedTexts(seconds), "") << person.ScreenDump();
    }
    ASSERT_TRUE(RunUntil([&] { return !bar().has_value(); })) << "the bar goes with its countdown\n" << person.WidgetDump();
    UntilAnswered(90);
    EXPECT_FALSE(bar().has_value()) << "an empty bar came back on the map";
    Screenshot("k18_walk_counted_down");
}

// Windows opened from the activity window, each closed with its close mark: the corner map's activity
// button brings the activity window again every time, and a close brings up no other window (the
// exchange window, opened and closed first, stays away).
TEST_F(KeysAndWindowsTest, TheActivitiesOpenAgainAfterEachWindowTheyOpenedAndAClosePutsUpNothingElse) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const auto count = [&](std::string_view words) {
        const auto texts = person.VisibleTexts();
        return std::count_if(texts.begin(), texts.end(), [&](const e2e::ScreenText& t) { return t.text == words; });
    };
    // The exchange window from the top row's button ("Exchange" its caption and its title), put away.
    Press("Side/Items");
    ASSERT_TRUE(RunUntil([&] { return count("Exchange") == 2 && person.FindText("X").has_value(); }))
        << "the exchange window\n" << person.ScreenDump();
    // Its main cell shows the goods' picture once the icon has come: its middle lit, not the cell's dark
    // ground or its loading ring's dark centre.
    EXPECT_TRUE(RunUntil([&] {
        const auto centre = person.WidgetCentre("ItemCommandGridWindow(Clone)/Content/MainCell/MainCell");
        if (!centre) return false;
        const int x = static_cast<int>(centre->x), y = static_cast<int>(centre->y);
        const std::vector<uint32_t> row = RowColours(y, x - 8, x + 8);
        int lit = 0;
        for (uint32_t c : row) lit += std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF}) > 0x80 ? 1 : 0;
        return row.empty() || lit > static_cast<int>(row.size()) / 2;
    })) << "the exchange window's main cell shows its picture\n" << person.WidgetDump();
    Wait(20);
    Screenshot("k14_exchange");
    ASSERT_TRUE(person.ClickText("X")) << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return count("Exchange") == 1; })) << "the exchange window closed\n" << person.ScreenDump();
    Wait(20);
    struct Entry {
        const char* button;
        const char* caption;
    };
    for (const Entry& e : {Entry{"Features/E126", "Item Offer"}, Entry{"Features/E123", "Item Rewards"}, Entry{"Daily/E119", "Seven Steps"}}) {
        SCOPED_TRACE(e.caption);
        Press("Panel/Activities");
        ASSERT_TRUE(UntilShown("Activities")) << "the activity window opens again\n" << person.ScreenDump();
        // The server's list of running activities comes two seconds after the entry: on a quick
        // machine the first open may come before it.
        ASSERT_TRUE(UntilShown(e.caption)) << person.ScreenDump();
        Wait(20);
        Press(e.button);
        ASSERT_TRUE(RunUntil([&] { return !person.Shows(e.caption) && person.FindText("X").has_value(); }))
            << "the entry's window\n" << person.ScreenDump();
        Wait(20);
        ASSERT_TRUE(person.ClickText("X")) << person.ScreenDump();
        // The close leads back to the activity list it came from, or to the map: never to another window.
        ASSERT_TRUE(RunUntil([&] { return !person.FindText("X") || person.Shows("Daily"); }))
            << "the entry's window closed\n" << person.ScreenDump();
        UntilAnswered(30);
        Screenshot(std::string("k15_closed_") + e.caption);
        EXPECT_EQ(count("Exchange"), 1) << "the exchange window came back\n" << person.ScreenDump();
        if (person.Shows("Daily")) {
            ASSERT_TRUE(person.ClickText("X")) << person.ScreenDump();
            ASSERT_TRUE(RunUntil([&] { return !person.FindText("X"); })) << "the activity window closed\n" << person.ScreenDump();
            Wait(20);
        }
    }
}
