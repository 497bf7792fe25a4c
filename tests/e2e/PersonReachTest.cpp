// The windows a person opens from the map by talking on and pressing on, one level below the road: the
// Elder's later talks, the forge after its guide, the corner map's commands, a new role. Each picture
// goes to <build>/tests/e2e/screens where a GL context opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_keycode.h>

#include "tests/support/e2e/RoadSteps.h"

namespace {

class PersonReachTest : public e2e::RoadSteps {
protected:
    PersonReachTest() : RoadSteps(HoldLaterPushes()) {}

};

// The Elder answers each talk: first his words, then his function menu, then his commands, each of which
// opens a window of its own; a person closes each and talks on. The guide his first talk brings unlocks
// the gear button of the function bar; his sixth talk brings a gift.
TEST_F(PersonReachTest, TalkingOnWithTheElderOpensHisWindows) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(1, "Welcome, traveller", "person_1_elder_words", "NpcDialogWindow(Clone)/Content/Close", "Welcome, traveller"));
    // The new-player guide comes a second after the first talk; a person skips it.
    ASSERT_TRUE(UntilShown("Skip guide")) << person.ScreenDump();
    Wait(10);
    ASSERT_TRUE(person.ClickText("Skip guide"));
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("New-player guide"); })) << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(2, "Services of the village", "person_2_function_menu", "NpcFunctionMenu(Clone)/Content/Close", "Services of the village"));
    // The third: his reading of the hero (window 39).
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(3, "Attack grows with every lesson", "person_3_parameter_text", "ParameterTextPanel(Clone)/Close", "Star Reading"));
    // The fourth: the rewards preview (window 42), over the Elder, with what his tasks bring.
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(4, "Rewards", "person_4_reward_preview", "RewardPreviewWindow(Clone)/Close", "Rewards", [&] {
        for (const char* words : {"20000 gold", "A ruby for the forge", "A sapphire for the forge"})
            EXPECT_TRUE(person.Shows(words)) << words << "\n" << person.ScreenDump();
    }));
    // The fifth: his choice of sides (window 78), which the frame's close puts away. The two sides have
    // their names and what each gives, and the time held reads as held.
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(5, "Choose your side", "person_5_command_buttons", "Frame/Builder/Close", "Choose your side", [&] {
        ASSERT_TRUE(UntilShown("[+5 attack]")) << person.ScreenDump();
        for (const char* words : {"North", "South", "[+3 speed]", "30"}) EXPECT_TRUE(person.Shows(words)) << words << "\n" << person.ScreenDump();
        for (const char* words : {"Option one", "Option two"}) EXPECT_FALSE(person.Shows(words)) << words;
    }));
    UnfoldTheBar();
    // The guide that came after the first talk unlocked the gear button: the item preview (window 7).
    Press("Bar/ForgeButtonsNo");
    ASSERT_TRUE(UntilShown("Grade 3")) << "the item preview\n" << person.ScreenDump();
    Wait(20);
    Screenshot("person_6_item_preview");
    person.PressKey(SDLK_ESCAPE);
    Wait(30);
    if (person.WidgetCentre("Frame/Builder/Close")) person.ClickWidget("Frame/Builder/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Grade 3"); })) << person.ScreenDump();
    // The sixth: his gift, one piece after another so that each reads alone: an amulet better than none
    // worn (the new-item pop-up, window 28, whose Use puts it on), then the skill it teaches (its picture
    // pop-up, 27), then his announcement over the map (the effect pop-up, 26).
    ASSERT_NO_FATAL_FAILURE(TalkToTheElder(6));
    const auto readAlone = [&](std::string_view text, std::initializer_list<std::string_view> others) {
        ASSERT_TRUE(RunUntil([&] { return person.Shows(text) && !person.Covered(text); })) << text << "\n" << person.ScreenDump();
        for (std::string_view other : others) EXPECT_FALSE(person.Shows(other)) << other << " with " << text << "\n" << person.ScreenDump();
        EXPECT_EQ(CrossedTexts(text), "") << person.ScreenDump();
    };
    ASSERT_NO_FATAL_FAILURE(readAlone("A better item", {"Flame", "The Elder's gift"}));
    EXPECT_TRUE(person.Shows("Dawn Amulet"));
    Wait(10);
    Screenshot("person_17_gift");
    const size_t uses = game().CountRequests(0x3600);
    ASSERT_TRUE(person.ClickText("Use"));
    EXPECT_TRUE(GameRequest(0x3600, uses + 1)) << "the use request";
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("A better item"); })) << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(readAlone("Flame", {"A better item", "The Elder's gift"}));
    // Over its name the skill's own picture, from the content.
    EXPECT_TRUE(RunUntil([&] {
        const auto box = person.DrawnBox("/UI Root/UpperWindowRoot/PicturePopup(Clone)/Picture");
        return box && box->right - box->left > 40;
    })) << "the skill's picture\n" << person.WidgetDump();
    Wait(10);
    Screenshot("person_17b_gift_skill");
    // The picture pop-up runs on the game's clock, which moves by frames; the world's 9.6 s run by the
    // wall clock, so on a slow build the announcement is held and comes once the picture has gone.
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Flame"); })) << person.ScreenDump();
    ASSERT_TRUE(game().Release("9600 ms")) << "the Elder's announcement, held";
    ASSERT_NO_FATAL_FAILURE(readAlone("The Elder's gift", {"A better item", "Flame"}));
    Wait(20);
    Screenshot("person_17c_gift_announcement");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("The Elder's gift"); })) << person.ScreenDump();
    // The seventh: a parcel he hands over, in the task panel (window 65).
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(7, "A parcel from the Elder", "person_18_task_panel", "TaskPanelWindow(Clone)/Close", "A parcel from the Elder",
                                         [&] { EXPECT_FALSE(person.Shows("{giftpack}")) << person.ScreenDump(); }));
    // The eighth: what his task pays (window 81): the gold (20,000, read "20k" as the interface counts),
    // the kills and items asked, the note behind
    // its button; "Later" puts it away.
    const auto values = [&] {
        EXPECT_TRUE(RunUntil([&] { return person.Shows("3 / 5") && person.Shows("1 / 2") && person.Shows("20k"); })) << person.ScreenDump();
        // The goods it pays, each under its name.
        EXPECT_TRUE(RunUntil([&] { return person.Shows("Dawn Amulet") && person.Shows("Seal"); })) << person.ScreenDump();
    };
    const auto note = [&] {
        Press("TaskRewardWindow(Clone)/Formatted/NoteButton");
        EXPECT_TRUE(UntilShown("Bring two wolf pelts to the Elder.")) << person.ScreenDump();
        Wait(10);
        Screenshot("person_19_task_reward_note");
    };
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(8, "Task reward", "person_19_task_reward", "TaskRewardWindow(Clone)/Close", "Task reward", values, note));
    // The ninth: his blessing changes the hero's form: the spinner overlay (window 82) turns over the
    // map and fades out by itself.
    ASSERT_NO_FATAL_FAILURE(TalkToTheElder(9));
    constexpr const char* Spinner = "/UI Root/UpperWindowRoot/SpinnerOverlay(Clone)";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnBox(Spinner) && person.Shows("Loading"); })) << "the spinner overlay\n" << person.ScreenDump();
    Screenshot("person_20_spinner_overlay");
    EXPECT_TRUE(RunUntil([&] { return !person.DrawnBox(Spinner) && !person.Shows("Loading"); })) << "the overlay fades out\n" << person.ScreenDump();
}

// The automatic fighting countdown comes fifteen seconds after the entry; six seconds before its end the
// slide-in countdown (window 86) comes in from the side, counts its digits down and slides out.
TEST_F(PersonReachTest, TheCountdownsLastSecondsSlideIn) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(game().Release("15000 ms")) << "the countdown, held";
    ASSERT_TRUE(UntilShown("Automatic fighting on this map ends soon")) << person.ScreenDump();
    // It counts 45 seconds in real time: a person waits for its last ones.
    bool slid = false;
    constexpr const char* SlideIn = "/UI Root/UpperWindowRoot/SlideInPanel(Clone)";
    for (int i = 0; i < 4 && !slid; ++i) slid = RunUntil([&] { return person.DrawnBox(SlideIn).has_value(); });
    ASSERT_TRUE(slid) << "the slide-in countdown\n" << person.ScreenDump() << person.WidgetDump();
    Wait(40);
    Screenshot("person_21_slide_in");
    bool gone = false;
    for (int i = 0; i < 4 && !gone; ++i)
        gone = RunUntil([&] { return !person.DrawnBox(SlideIn) && !person.Shows("Automatic fighting on this map ends soon"); });
    EXPECT_TRUE(gone) << "the slide-in and the countdown go\n" << person.ScreenDump();
}

// The corner map's activities button opens the activity window; each of these entries opens the window
// of its feature (the lucky draw and, from it, the bag, a shop's category page, the daily rewards, the
// gift groups, the guide book), or, for an activity not running, a notice. A person puts each away with its close and opens the activities again.
TEST_F(PersonReachTest, TheActivityWindowsEntriesOpenTheirWindows) {
    struct Entry {
        const char* entry;  // the entry's place in the activity window's grids
        const char* window; // the window whose parts then show
        const char* picture;
        const char* control = nullptr;  // a control of that window a person presses then,
        const char* then = nullptr;     // and the window it opens
        const char* cells = nullptr;    // the part of the paths of its goods cells, each to show its picture
    };
    const Entry entries[] = {
        {"Daily/E120", "ActivityDetailWindow", "person_7a_lucky_draw", "Content/Side/ToBag", "BagWindow", "/Board/"},
        {"Shops/E135", "CategoryPageOne", "person_7_category_one"},
        {"Shops/E136", "CategoryPageThree", "person_8_category_three"},
        {"Shops/E137", "CategoryPageFour", "person_9_category_four"},
        {"Shops/E139", "CategoryPageTwo", "person_10_category_two"},
        {"Features/E201", "ItemCommandListWindow", "person_11_daily_rewards"},
        {"Shops/F3521", "SpinnerCellGridPanel", "person_12_gift_groups", nullptr, nullptr, "/Cells/"},
        {"Daily/E112", "ToastLabel", "person_13_notice"},
        // Its close leads back to the activities (the frame's close of a feature window).
        {"Shops/F1047", "TabbedInfoPanel", "person_14_guide_book"},
    };
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const auto shows = [&](const std::string& window) {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("/" + window + "(Clone)/") != std::string::npos) return true;
        return false;
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.entry);
        ASSERT_TRUE(RunUntil([&] {
            if (person.Shows("Tap an activity to open it. New ones are marked.")) return true;
            if (person.WidgetCentre("Panel/Activities")) person.ClickWidget("Panel/Activities");
            return false;
        })) << "the activity window\n" << person.ScreenDump();
        Press(std::string("Grids/") + e.entry);
        ASSERT_TRUE(RunUntil([&] { return shows(e.window); })) << e.window << "\n" << person.ScreenDump();
        // A category page's cells show the pictures of the goods it names (the demo world's Ruby, Jade and
        // Amber): across the cells' middle, the icons' colours, not only their empty backs.
        if (std::string_view(e.window).rfind("CategoryPage", 0) == 0) {
            const std::string cells = "/UI Root/WindowRoot/" + std::string(e.window) + "(Clone)/Content/Cells";
            int coloured = 0;
            const bool pictured = RunUntil([&] {
                const auto box = person.DrawnBox(cells);
                if (!box) return false;
                coloured = 0;
                for (uint32_t c : RowColours(static_cast<int>((box->top + box->bottom) / 2), static_cast<int>(box->left), static_cast<int>(box->right))) {
                    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
                    coloured += std::max({r, g, b}) - std::min({r, g, b}) > 90 ? 1 : 0;
                }
                return coloured > 60;
            });
            EXPECT_TRUE(pictured) << e.window << ": " << coloured << " coloured pixels across the cells\n" << person.WidgetDump();
        }
        // Each goods cell shows its picture once its goods and icon have come (the draw board looks for
        // goods it has not met every three seconds): across the cell's middle the icon, not the cell's
        // dark ground or its loading ring's dark centre.
        if (e.cells) {
            std::string dark;
            const bool pictured = RunUntil([&] {
                dark.clear();
                int cells = 0;
                for (const auto& area : person.TouchAreas()) {
                    if (area.path.find("/" + std::string(e.window) + "(Clone)/") == std::string::npos || area.path.find(e.cells) == std::string::npos) continue;
                    ++cells;
                    const int x = static_cast<int>(area.centre.x), y = static_cast<int>(area.centre.y);
                    int lit = 0;
                    const std::vector<uint32_t> row = RowColours(y, x - 8, x + 8);
                    for (uint32_t c : row) lit += std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF}) > 0x80 ? 1 : 0;
                    if (!row.empty() && lit < static_cast<int>(row.size()) / 2) dark += " " + area.path.substr(area.path.rfind('/') + 1);
                }
                return cells > 0 && dark.empty();
            });
            EXPECT_TRUE(pictured) << e.window << ": cells without a picture:" << dark << "\n" << person.WidgetDump();
        }
        Wait(20);
        Screenshot(e.picture);
        if (e.control) {
            Press(std::string(e.window) + "(Clone)/" + e.control);
            ASSERT_TRUE(RunUntil([&] { return shows(e.then); })) << e.then << "\n" << person.ScreenDump();
            Wait(20);
            Screenshot(std::string(e.picture) + "_then");
        }
        // The window's own close, or the frame's; a notice goes by itself.
        EXPECT_TRUE(RunUntil([&] {
            if (!shows(e.window) && (!e.then || !shows(e.then))) return true;
            if (person.WidgetCentre("Frame/Builder/Close")) person.ClickWidget("Frame/Builder/Close");
            else if (person.WidgetCentre(std::string(e.window) + "(Clone)/Content/Close")) person.ClickWidget(std::string(e.window) + "(Clone)/Content/Close");
            else person.PressKey(SDLK_ESCAPE);
            Wait(10);
            return false;
        })) << e.window << " is not put away\n" << person.ScreenDump();
    }
}

// The role window's "+ New role": the creation panel; its Create makes the role at the server and
// enters the world with it, where the welcome screen of a new role waits for a touch.
TEST_F(PersonReachTest, ANewRoleIsCreatedAndWelcomed) {
    ASSERT_NO_FATAL_FAILURE(ToTheRoleWindow());
    // The notice board that came up over the role window takes the presses on it: a person puts it away first.
    if (person.WidgetCentre("Board/Close")) CloseNotices();
    ASSERT_TRUE(person.ClickText("+ New role")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Create a role")) << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_TRUE(person.Shows("Archer") && person.Shows("Female")) << person.ScreenDump();
    Screenshot("person_15_create_role");
    ASSERT_TRUE(person.ClickText("Create"));
    ASSERT_TRUE(GameRequest(0x3020)) << "the create request";
    ASSERT_TRUE(GameRequest(0x3040)) << "the enter request";
    ASSERT_TRUE(UntilShown("Touch anywhere to begin")) << "the welcome screen\n" << person.ScreenDump();
    // A person reads the greeting whole: the new role's name under "Welcome back,".
    EXPECT_TRUE(RunUntil([&] {
        for (const auto& t : person.VisibleTexts())
            if (t.path.ends_with("/Panel2/Name") && !t.text.empty()) return true;
        return false;
    })) << "the welcome names no role\n" << person.ScreenDump();
    Wait(20);
    Screenshot("person_16_welcome");
    const auto hint = person.FindText("Touch anywhere to begin");
    ASSERT_TRUE(hint);
    person.Click(hint->centre);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Touch anywhere to begin"); })) << person.ScreenDump();
}

}  // namespace
