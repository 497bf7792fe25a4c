// The client's road end to end against the local peer, played as a person plays it: every step is a
// press at a screen position, a key or typed text, and every check reads the screen (or what reached
// the peer). Screenshots go to <build>/tests/e2e/screens where a GL context opens.
#include <gtest/gtest.h>

#include <SDL.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/e2e/RoadSteps.h"

namespace {

using e2e::ScreenPoint;

class RoadTest : public e2e::RoadSteps {
protected:
    explicit RoadTest(e2e::ClientOptions options = HoldTheGuide()) : RoadSteps(std::move(options)) {}
};

TEST_F(RoadTest, APersonLogsInEntersWalksAndUsesTheWindows) {
    AwaitLoginView();
    // The fields show their hints as they stand, the password's too.
    EXPECT_TRUE(person.Shows("Account"));
    EXPECT_TRUE(person.Shows("Password")) << "the empty password field shows its hint";
    EXPECT_FALSE(person.Shows("********")) << "no stars before anything is typed";
    Screenshot("1_login_view");

    LogIn("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return !web().RequestsTo("/account/check").empty(); }));
    ASSERT_EQ(web().RequestsTo("/sdk/login").size(), 1u) << "one sign-in";
    EXPECT_EQ(web().RequestsTo("/sdk/login")[0].Field("account"), "alice") << "the account as typed";
    EXPECT_EQ(web().RequestsTo("/account/check").size(), 1u) << "one account check";

    // The server list with the peer's server and its state in colour (the markup read, not shown).
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
    EXPECT_TRUE(UntilShown("open")) << "the server's state";
    EXPECT_EQ(game().CountRequests(0x3000), 0u) << "no login before a server is picked";
    // The notices come up in front.
    ASSERT_TRUE(UntilShown("Welcome")) << "the notices";
    Wait(10);
    for (const auto& t : person.VisibleTexts())
        EXPECT_TRUE(t.text.find('#') == std::string::npos && t.text.find("font") == std::string::npos)
            << "markup shown: " << t.text;
    Screenshot("2_notices");
    CloseNotices();
    EXPECT_FALSE(person.Shows("Welcome")) << "the board closed";
    Screenshot("2_server_list");
    ASSERT_TRUE(person.ClickText("Local realm"));

    // The server picked: connect, login web service, login, role list, role window.
    ASSERT_TRUE(GameRequest(0x3000)) << "login request";
    ASSERT_EQ(web().RequestsTo("/login").size(), 1u);
    ASSERT_TRUE(UntilShown("Choose a role")) << "the role window";
    Wait(60);
    Screenshot("3_role_selection");
    // The notices closed stay closed; the role window's Notices brings them up over it, and its buttons
    // stay in sight and in reach meanwhile.
    EXPECT_FALSE(UntilDoneOrQuiet([&] { return person.Shows("Welcome"); }, 30)) << "the closed notices came back";
    ASSERT_TRUE(person.ClickText("Notices")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Welcome")) << "the notices over the role window";
    for (const char* button : {"Enter", "Remove", "Back"}) {
        ASSERT_TRUE(person.Shows(button)) << button;
        EXPECT_FALSE(person.Covered(button)) << "the board covers " << button;
    }
    ASSERT_TRUE(person.ClickText("Enter")) << person.ScreenDump();
    ASSERT_TRUE(GameRequest(0x3040)) << "enter-game request";

    // The map: the corner map shows the hero's cell.
    ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "the corner map's cell";
    UntilAnswered(30);
    Screenshot("4_map");
    // The board that came up over the role window is still up: a person closes it.
    if (person.Shows("Welcome")) CloseNotices();
    const std::string start = HeroCell();

    // A press on a free part of the map, above the hero: the hero walks, each step reaches the peer, and
    // the corner map follows. The demo world's timed lines and notices come over the map meanwhile, as
    // late as the machine makes them: the person presses where none lies.
    std::optional<ScreenPoint> free;
    ASSERT_TRUE(RunUntil([&] { return (free = FreeMapPoint()).has_value(); })) << person.WidgetDump() << person.ScreenDump();
    person.PressAt(*free);
    person.Frames(3);
    person.ReleaseAt(*free);
    ASSERT_TRUE(GameRequest(0x34C5)) << "a step of the walk";
    ASSERT_TRUE(RunUntil([&] { return HeroCell() != start; })) << "the corner map follows the hero";
    Wait(90);
    Screenshot("5_walked");

    // A press on a button walks nowhere, though the press comes with the pointer's jump to it: the
    // heads-up bar's bag button opens the bag.
    const std::string before = HeroCell();
    const size_t steps = game().CountRequests(0x34C5);
    // The function bar comes up folded on entering the map: a person opens it with its button first.
    UnfoldTheBar();
    Press("Bar/RideButtonNo");
    ASSERT_TRUE(UntilShown("Tidy")) << "the bag window";
    Wait(30);
    // The demo world's new-function guide plays out over the open bag before the person goes on.
    ASSERT_NO_FATAL_FAILURE(PlayTheGuide());
    EXPECT_EQ(game().CountRequests(0x34C5), steps) << "no step for a press on a button";
    EXPECT_EQ(HeroCell(), before);
    Screenshot("6_bag");
    // A good in the bag: its tip says what it is, and offers what can be done with it.
    Press("Grid/Cell0");
    ASSERT_TRUE(UntilShown("A light bow")) << "the good's description";
    EXPECT_TRUE(person.Shows("Ranger Bow"));
    EXPECT_FALSE(person.Shows("Expired"));
    EXPECT_TRUE(person.Shows("Use"));
    Wait(10);
    Screenshot("6a_item");
    Press("Builder/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Tidy"); })) << "the bag closed";

    // The character window: its opening command reaches the peer, its pages show.
    Press("Bar/RoleButton");
    ASSERT_TRUE(UntilShown("Equipment")) << "the character window";
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& r : game().Requests())
            if (r.opcode == 0x3404 && r.Text(0) == "charview") return true;
        return false;
    })) << "the opening command at the peer";
    Wait(10);
    Screenshot("6e_character");
    Press("Builder/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Equipment"); })) << "the character window closed";

    // The chat: a line typed into its field and sent with its button reaches the peer.
    Press("Bar/TaskButton");
    ASSERT_TRUE(UntilShown("Send")) << "the chat window";
    Wait(5);
    Press("InputRow/Field");
    person.Type("hello meadow");
    EXPECT_TRUE(person.Shows("hello meadow")) << "the line as typed";
    Screenshot("6b_chat");
    Press("RightAnchor/Send");
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& r : game().Requests())
            if (r.opcode == 0x3140 && r.Text(0).find("hello meadow") != std::string::npos) return true;
        return false;
    })) << "the chat line at the peer";
    Press("Scaled/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Send"); })) << "the chat closed";

    // The settings through the bar's button (folded again by now, so opened first).
    UnfoldTheBar();
    Press("Bar/MapButton");
    ASSERT_TRUE(UntilShown("Auto play")) << "the settings window";
    Wait(10);
    Screenshot("6c_settings");
    Press("Builder/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Auto play"); })) << "the settings closed";
    EXPECT_EQ(game().CountRequests(0x34C5), steps) << "no press on a button walked the hero";

    // The peer drops the connection mid-game: the account is checked again, the client logs in again,
    // and the hero is back on the map.
    const size_t checks = web().RequestsTo("/account/check").size();
    game().CloseConnection();
    ASSERT_TRUE(GameRequest(0x3040, 2)) << "the second enter-game request";
    EXPECT_EQ(web().RequestsTo("/account/check").size(), checks + 1) << "the account re-check";
    EXPECT_EQ(game().CountRequests(0x3000), 2u) << "the second login";
    ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "back on the map";
    Wait(30);
    Screenshot("7_reconnected");
}

// The demo world's countdown banner (its fifteenth second) lies at the function bar's left end, where
// these presses go, while it counts: held, as a person would wait for it to go.
class FunctionBarRoadTest : public RoadTest {
protected:
    FunctionBarRoadTest() : RoadTest(HoldTheGuideAndBanner()) {}
};

// The server unlocks the function bar's locked buttons a second after the map is entered (the demo world's
// guide commands): each then opens its window.
TEST_F(FunctionBarRoadTest, TheUnlockedButtonsOfTheFunctionBarOpenTheirWindows) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());

    struct Case {
        const char* button;
        const char* shown;  // a text of the window it opens
        const char* picture;
        bool escape;        // Escape alone puts it away
    };
    const Case cases[] = {
        {"Bar/SkillButtonNo1", "Skills", "8a_skills", false},
        {"Bar/RankButtonsNo1", "Materials", "8c_command_items", false},
        {"Bar/FriendsButtonNo", "Combine", "8b_improvement", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UnfoldTheBar();
        Press(c.button);
        ASSERT_TRUE(UntilShown(c.shown)) << "its window\n" << person.ScreenDump();
        Wait(10);
        Screenshot(c.picture);
        // Put away as a person does at a desktop: Escape, or else the close the window shows.
        person.PressKey(SDLK_ESCAPE);
        Wait(10);
        if (!c.escape && person.Shows(c.shown) && !(person.WidgetCentre("Builder/Close") && person.ClickWidget("Builder/Close")))
            person.ClickText("X");
        ASSERT_TRUE(RunUntil([&] { return !person.Shows(c.shown); })) << "the window closed\n" << person.WidgetDump();
    }
    // The improvement window's own close puts it away too, and nothing comes up in its place.
    UnfoldTheBar();
    Press("Bar/FriendsButtonNo");
    ASSERT_TRUE(UntilShown("Combine")) << "the improvement window again\n" << person.ScreenDump();
    Wait(10);
    EXPECT_FALSE(person.WidgetCentre("Builder/Close")) << "one close control\n" << person.WidgetDump();
    Press("TabbedPanelHost(Clone)/Content/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Combine"); })) << "its close puts it away\n" << person.WidgetDump();
    Wait(30);
    EXPECT_FALSE(person.Shows("Combine")) << "it stays away";
    EXPECT_FALSE(person.WidgetCentre("Builder/Close")) << "nothing of its frame is left\n" << person.WidgetDump();
}

// The skill window of a level-12 mage: the skills its level has taught it stand learned with their
// pictures, the ones of higher levels locked.
TEST_F(FunctionBarRoadTest, TheSkillWindowShowsWhatTheHeroHasLearned) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("Bar/SkillButtonNo1");
    ASSERT_TRUE(UntilShown("Skills")) << "the skill window\n" << person.ScreenDump();
    auto count = [&](std::string_view text) {
        int n = 0;
        for (const auto& t : person.VisibleTexts()) n += t.text == text;
        return n;
    };
    // Hit, Bolt, Frost and Flame (learned at levels 1 to 10) fill the first two rows and a half.
    ASSERT_TRUE(RunUntil([&] { return count("Learned") == 4; })) << person.ScreenDump();
    EXPECT_GE(count("Locked"), 2) << "Storm and Comet, levels 15 and 20\n" << person.ScreenDump();
    EXPECT_EQ(count("Power: 0 points"), 0) << "a learned skill's power from its definition\n" << person.ScreenDump();
    // The picture left of each learned skill's name: the skill's icon, not the empty frame's dark ground.
    for (const char* skill : {"Hit", "Bolt", "Frost", "Flame"}) {
        const auto name = person.FindText(skill);
        ASSERT_TRUE(name.has_value()) << skill << "\n" << person.ScreenDump();
        const int left = static_cast<int>(name->centre.x - name->width / 2);
        const int y = static_cast<int>(name->centre.y) + 30;
        EXPECT_TRUE(RunUntil([&] {
            const auto row = RowColours(y, left - 55, left - 35);
            int lit = 0;
            for (uint32_t c : row) lit += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 3 * 0x50;
            return row.empty() || lit > static_cast<int>(row.size()) / 2;
        })) << skill << "'s icon";
    }
    Wait(10);
    Screenshot("8d_skills_learned");
}

// A while after the map is entered the demo world raises the hero a level and puts statuses on it: the
// level shows on the hero's panel, where the old one stood, and the status bar's button is there.
// The level-up comes by the clock; held, it comes once the old level has been read, however slow the
// machine makes the way to the map.
class RoadLevelUpTest : public RoadTest {
protected:
    static constexpr const char* HeldLevelUp = "12000 ms";
    RoadLevelUpTest()
        : RoadTest({.world = [](devserver::Scenario& world) {
              Hold(world, HeldGuide, GuideMessage);
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs == 12000; });
          }}) {}
};

TEST_F(RoadLevelUpTest, TheHerosLevelUpAndStatusShowOnItsPanel) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto exactly = [&](std::string_view text) -> std::optional<e2e::ScreenText> {
        for (const auto& t : person.VisibleTexts())
            if (t.text == text) return t;
        return std::nullopt;
    };
    ASSERT_TRUE(RunUntil([&] { return exactly("Lv.12").has_value(); })) << "the hero's level\n" << person.ScreenDump();
    const e2e::ScreenText before = *exactly("Lv.12");
    ASSERT_TRUE(game().Release(HeldLevelUp)) << "the demo world's level-up, held";
    ASSERT_TRUE(RunUntil([&] { return exactly("Lv.13").has_value(); })) << "the new level\n" << person.ScreenDump();
    EXPECT_NEAR(exactly("Lv.13")->centre.x, before.centre.x, 2) << "where the old level stood";
    EXPECT_NEAR(exactly("Lv.13")->centre.y, before.centre.y, 2);
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("StatusIconBar(Clone)/Button").has_value(); }))
        << "the status bar's button\n" << person.WidgetDump();
    if (person.Shows("Welcome")) CloseNotices();
    Wait(10);
    Screenshot("9_level_and_status");
}

// The connection drops while the new-player guide is up (it comes at the end of the forge button's
// pointer guide): the entry window covers the reconnect, and the hero is back on the map.
TEST_F(RoadTest, ALostConnectionWithTheGuideUpReconnectsBehindTheEntryWindow) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    const auto guide = devserver::Scenario::FromJsonText(
        R"({"pushes": [{"messages": [{"opcode": "0x3FD9", "fields": [{"i32": 1}, {"text": "forg"}, {"text": ""}, {"text": ""}]}]}]})");
    ASSERT_TRUE(game().Push(guide.pushes.at(0).body));
    ASSERT_TRUE(UntilShown("New-player guide")) << "the guide\n" << person.ScreenDump();
    Wait(10);
    Screenshot("7a_guide");

    game().CloseConnection();
    // Every frame off the map: the entry window covers the way back, and no two captions of the
    // windows that lead it print over each other.
    bool entryShown = false, guideShown = false;
    std::string crossed;
    ASSERT_TRUE(RunUntil([&] {
        if (!HeroCell().empty()) return entryShown && !person.Shows("Entering the world");
        if (!entryShown && person.Shows("Entering the world")) Screenshot("7a1_entry_window");
        entryShown = entryShown || person.Shows("Entering the world");
        guideShown = guideShown || person.Shows("New-player guide");
        if (crossed.empty()) {
            crossed = CrossedTexts();
            if (!crossed.empty()) crossed += "\n" + person.ScreenDump();
        }
        return false;
    })) << "the entry window over the reconnect, then back on the map\n" << person.ScreenDump();
    EXPECT_EQ(crossed, "") << "texts over each other";
    EXPECT_FALSE(guideShown);
    ASSERT_TRUE(GameRequest(0x3040, 2)) << "the second enter-game request";
    Wait(30);
    Screenshot("7b_reconnected_after_the_guide");
}

// What a person sees when the start-up is refused or cannot reach its services: each text on the
// screen, where the flow shows it.
struct Refusal {
    const char* name;
    e2e::ClientOptions options;
    const char* password;
    bool refuseChecks;  // the peer answers every account check "false"
    const char* shown;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedRoadTest : public RoadTest, public ::testing::WithParamInterface<Refusal> {
protected:
    RefusedRoadTest() : RoadTest(GetParam().options) {}
};

TEST_P(RefusedRoadTest, ShowsItsTextOnTheScreen) {
    web().RefuseAccountChecks(GetParam().refuseChecks);
    AwaitLoginView();
    LogIn("alice", GetParam().password);
    if (std::string(GetParam().name) == "login") {
        // The login web service refuses the ticket once the server is picked.
        ASSERT_TRUE(UntilShown("Local realm"));
        CloseNotices();
        ASSERT_TRUE(person.ClickText("Local realm"));
    }
    ASSERT_TRUE(UntilShown(GetParam().shown)) << GetParam().shown;
    Wait(10);
    EXPECT_FALSE(person.Covered(GetParam().shown)) << "in front, where a person reads it";
    Screenshot(std::string("8_refused_") + GetParam().name);
    EXPECT_EQ(game().CountRequests(0x3010), 0u) << "no role list after a refusal";
    if (std::string(GetParam().name) == "login") {
        // The status box's button puts it away and opens the login view again.
        ASSERT_TRUE(person.ClickText("OK"));
        ASSERT_TRUE(UntilShown("Account login")) << "the login view again";
        EXPECT_FALSE(person.Shows("Fail!"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Road, RefusedRoadTest,
    ::testing::Values(Refusal{"login", {"not-the-peers"}, "secret-a", false, "Fail!"},
                      Refusal{"password", {}, "wrong", false, "Wrong account or password"},
                      Refusal{"account", {}, "secret-a", true, "Your login could not be confirmed"},
                      Refusal{"unreachable", {"k3y", true}, "secret-a", false, "The account service cannot be reached"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
