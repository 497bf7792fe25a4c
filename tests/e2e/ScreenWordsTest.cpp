// What the screens say, read as a person reads them against the demo world: a caption names the window
// its button opens, one role has one level wherever it shows, a first run names no server it never
// entered, the party shows who walks the map as online, the Elder's heading stands apart from his words,
// a person's own chat line comes back into the chat, and the chat's channel marks are words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"

namespace {

using e2e::ScreenText;

class ScreenWordsTest : public e2e::RoadSteps {
protected:
    // The guide held, and the server notice and the new-function banner too: each comes over the Elder
    // for a while, and a press there rightly stays with it.
    ScreenWordsTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              Hold(world, HeldGuide, GuideMessage);
              for (auto& push : world.pushes)
                  if (push.release.empty() && push.after == 0x3040 && (push.delayMs == 2500 || push.delayMs == 5000))
                      push.release = std::to_string(push.delayMs) + " ms";

          }}) {}

    // The visible texts that hold the words.
    std::vector<ScreenText> TextsWith(std::string_view words) const {
        std::vector<ScreenText> found;
        for (const auto& t : person.VisibleTexts())
            if (t.text.find(words) != std::string::npos) found.push_back(t);
        return found;
    }
    // How many visible texts read exactly the words (a caption and the title of what it opens may).
    size_t CountExactly(std::string_view words) const {
        const auto texts = person.VisibleTexts();
        return static_cast<size_t>(std::count_if(texts.begin(), texts.end(), [&](const ScreenText& t) { return t.text == words; }));
    }
    bool ShowsExactly(std::string_view words) const { return CountExactly(words) > 0; }
    // What stands on the text's row to its left, and the text: a line of runs as a person reads it.
    std::string RowUpTo(const ScreenText& text) const {
        std::string row;
        for (const auto& t : person.VisibleTexts())
            if (std::abs(t.centre.y - text.centre.y) < 6 && t.centre.x <= text.centre.x) row += t.text;
        return row;
    }
    // A window opened by a button is put away by the first close mark the screen shows; its title goes.
    void CloseWith(const std::string& title, size_t before) {
        ASSERT_TRUE(person.ClickText("X")) << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return CountExactly(title) == before; })) << title << " stays\n" << person.ScreenDump();
        Wait(10);
    }
    // A press on the Elder's cell, where he stands: under his name plate (the upper "Elder" of the map),
    // a little below the label that marks his cell's corner (the lower one), whatever the map's zoom.
    void TalkToTheElder() {
        std::vector<ScreenText> names;
        for (const auto& t : person.VisibleTexts())
            if (t.text == "Elder") names.push_back(t);
        ASSERT_EQ(names.size(), 2u) << person.ScreenDump();
        const ScreenText& plate = names[0];
        const ScreenText& marker = names[1];
        const e2e::ScreenPoint figure{plate.centre.x, marker.centre.y + 0.14f * (marker.centre.y - plate.centre.y)};
        person.MoveTo(figure);
        person.Frames(2);
        person.PressAt(figure);
        person.Frames(2);
        person.ReleaseAt(figure);
        ASSERT_TRUE(GameRequest(0x3400)) << "the talk request at " << figure.x << "," << figure.y << ", drawn there: "
                                         << person.DrawnAt(figure) << "\n" << person.WidgetDump();
    }
};

// From the server list to the map, the texts agree with the world: no placeholder server on a first
// run, the role's one level, the skill button open to a hero past its level, Brina online in the party.
TEST_F(ScreenWordsTest, TheServerListTheRoleTheHudAndThePartyAgree) {
    AwaitLoginView();
    LogIn("alice", "secret-a");
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
    CloseNotices();
    ASSERT_TRUE(UntilShown("Last entered"));
    EXPECT_FALSE(ShowsExactly("Server")) << "a placeholder for the server last entered\n" << person.ScreenDump();
    EXPECT_TRUE(ShowsExactly("None yet")) << person.ScreenDump();
    Screenshot("words_1_server_list");

    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_TRUE(UntilShown("Choose a role")) << "the role window";
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(60));
    Screenshot("words_2_role");
    EXPECT_TRUE(ShowsExactly("12")) << "the role's level\n" << person.ScreenDump();
    EXPECT_FALSE(ShowsExactly("10")) << "another level for the same role\n" << person.ScreenDump();
    // The cover's title stands clear above the window.
    EXPECT_TRUE(person.Shows("Cellrealm")) << person.ScreenDump();
    EXPECT_FALSE(person.Covered("Cellrealm")) << "the cover's title under " << person.CoveredBy("Cellrealm");
    ASSERT_TRUE(person.ClickText("Enter")) << person.ScreenDump();
    ASSERT_TRUE(GameRequest(0x3040));
    ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "the map";
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(60));
    EXPECT_TRUE(ShowsExactly("Lv.12")) << "the hero's level on the heads-up display\n" << person.ScreenDump();
    // The mage's bars: life and mana, each full.
    EXPECT_TRUE(ShowsExactly("100/100")) << person.ScreenDump();
    EXPECT_TRUE(RunUntil([&] { return ShowsExactly("80/80"); })) << "the hero's mana\n" << person.ScreenDump();
    EXPECT_FALSE(ShowsExactly("0/0")) << person.ScreenDump();

    // A level-12 hero's skill button opens the skill window, not a notice that it opens at level 10.
    UnfoldTheBar();
    Press("Bar/SkillButtonNo1");
    ASSERT_TRUE(UntilShown("Skills")) << "the skill window\n" << person.ScreenDump();
    EXPECT_TRUE(TextsWith("Opens at level").empty()) << person.ScreenDump();
    // The skills go by names, not by short codes.
    EXPECT_TRUE(RunUntil([&] { return ShowsExactly("Hit") && ShowsExactly("Bolt"); })) << person.ScreenDump();
    Wait(10);
    Screenshot("words_3_skills");
    Press("Builder/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Skills"); }));

    // The party: Brina walks the map beside the hero, and the party window shows her so.
    UnfoldTheBar();
    Press("Bar/BagsButton");
    ASSERT_TRUE(UntilShown("Brina")) << "the party window\n" << person.ScreenDump();
    Wait(20);
    Screenshot("words_4_party");
    EXPECT_TRUE(TextsWith("Offline").empty()) << "a member on the map shown offline\n" << person.ScreenDump();
    // Her name in the window's list: a chat line of hers may stand under the window meanwhile.
    std::optional<e2e::ScreenText> brina;
    for (const auto& t : person.VisibleTexts())
        if (t.text == "Brina" && t.path.find("StringRequestWindow(Clone)/List/") != std::string::npos) brina = t;
    ASSERT_TRUE(brina) << person.ScreenDump();
    std::string row;
    for (const auto& t : person.VisibleTexts())
        if (std::abs(t.centre.y - brina->centre.y) < 6 && t.path.find("StringRequestWindow(Clone)/") != std::string::npos)
            row += "[" + t.text + "]";
    EXPECT_NE(row.find("[15]"), std::string::npos) << "her level in her row: " << row;
}

// Each button of the heads-up display's top row, and each entry of the activity window, names the window
// it opens: the caption shows, a press opens a window with that name in its title.
TEST_F(ScreenWordsTest, EachCaptionNamesTheWindowItsButtonOpens) {
    EnterTheMap();
    struct Case {
        const char* button;   // the widget pressed
        const char* caption;  // what it reads
        const char* title;    // what the window it opens is called
    };
    const Case top[] = {
        {"Side/Bag", "Action", "Timed action"},
        {"Side/Items", "Exchange", "Exchange"},
        {"Side/Events", "Events", "Timed Events"},
        {"Side/Places", "7 Days", "Seven-day rewards"},
    };
    for (const Case& c : top) {
        SCOPED_TRACE(c.caption);
        const auto at = person.WidgetCentre(c.button);
        ASSERT_TRUE(at) << person.WidgetDump();
        const auto caption = person.FindText(c.caption);
        ASSERT_TRUE(caption && std::abs(caption->centre.x - at->x) < 4 && std::abs(caption->centre.y - at->y) < 4)
            << "the button reads\n" << person.ScreenDump();
        const size_t before = CountExactly(c.title);
        Press(c.button);
        ASSERT_TRUE(RunUntil([&] { return CountExactly(c.title) > before; })) << person.ScreenDump();
        Wait(20);
        Screenshot(std::string("words_5_") + c.caption);
        ASSERT_NO_FATAL_FAILURE(CloseWith(c.title, before));
    }

    // One entry: once a window it opened is closed, the corner map's activity button does not bring the
    // activity window back (a fault still open), so the other entries cannot be reached in one run.
    const Case activities[] = {
        {"Features/E126", "Item Offer", "Item offer"},
    };
    for (const Case& c : activities) {
        SCOPED_TRACE(c.caption);
        Press("Panel/Activities");
        ASSERT_TRUE(UntilShown("Activities")) << "the activity window\n" << person.ScreenDump();
        // The server's list of running activities may come after the window.
        ASSERT_TRUE(UntilShown(c.caption)) << person.ScreenDump();
        Wait(20);
        Press(c.button);
        ASSERT_TRUE(RunUntil([&] { return ShowsExactly(c.title); })) << person.ScreenDump();
        Wait(20);
        Screenshot(std::string("words_6_") + c.caption);
        ASSERT_NO_FATAL_FAILURE(CloseWith(c.title, 0));
    }
}

// The chat's marks are words and a line the person sends comes back into the chat; the Elder's heading
// stands on a line of its own above his words.
TEST_F(ScreenWordsTest, TheElderAndTheChatReadAsWords) {
    EnterTheMap();
    // The chat: the others' lines and the announcement carry marks that are words, named as the tabs are.
    UnfoldTheBar();
    Press("Bar/TaskButton");
    ASSERT_TRUE(UntilShown("Send")) << "the chat window";
    Wait(5);
    Press("InputRow/Field");
    person.Type("hello meadow");
    Press("RightAnchor/Send");
    ASSERT_TRUE(RunUntil([&] { return !TextsWith("hello meadow").empty(); })) << "the person's own line in the chat\n" << person.ScreenDump();
    Wait(10);
    Screenshot("words_8_chat");
    for (const char* mark : {"[WD]", "[SY]", "[GD]", "[NT]", "[PM]", "[TM]", "[MP]"})
        EXPECT_TRUE(TextsWith(mark).empty()) << "an unexplained channel mark " << mark << "\n" << person.ScreenDump();
    const auto own = TextsWith("hello meadow");
    ASSERT_EQ(own.size(), 1u) << person.ScreenDump();
    EXPECT_NE(RowUpTo(own[0]).find("[World]"), std::string::npos) << "the line's channel, by its tab's name: " << RowUpTo(own[0]);
    // The demo world's announcement stands in the chat once, marked as the notices' tab is named.
    const std::string fair = "The meadow fair opens at dusk";
    ASSERT_TRUE(RunUntil([&] { return !TextsWith(fair).empty(); })) << person.ScreenDump();
    Wait(30);
    int lines = 0;
    // The chat's own lines (the announcement's marquee toast may stand over the chat meanwhile).
    for (const auto& t : TextsWith(fair))
        lines += t.path.find("/ChatWindow(") != std::string::npos && RowUpTo(t).find("[Notice]") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << person.ScreenDump();
    Screenshot("words_8b_chat_announcement");
    Press("Scaled/Close");
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Send"); })) << "the chat closed";

    ASSERT_NO_FATAL_FAILURE(TalkToTheElder());
    ASSERT_TRUE(UntilShown("Welcome, traveller")) << person.ScreenDump();
    Wait(30);
    Screenshot("words_7_elder");
    EXPECT_TRUE(ShowsExactly("Wolves at the meadow")) << "the heading on a line of its own\n" << person.ScreenDump();
    EXPECT_TRUE(TextsWith("meadowWelcome").empty()) << person.ScreenDump();
    const auto words = person.FindText("Welcome, traveller");
    const auto heading = person.FindText("Wolves at the meadow");
    ASSERT_TRUE(words && heading);
    EXPECT_GT(words->centre.y, heading->centre.y + heading->height / 2) << "the words under the heading";
    // (That they wrap inside the dialogue's clip, the screen check reads.)
}

// The character window's doll stands between its columns of cells as a figure: the body in the garment
// the hero wears over it, at the picture's own size, not an empty place or a square of colour.
TEST_F(ScreenWordsTest, TheCharacterWindowsDollShowsAFigure) {
    EnterTheMap();
    UnfoldTheBar();
    Press("Bar/RoleButton");
    ASSERT_TRUE(UntilShown("Equipment")) << "the character window\n" << person.ScreenDump();
    const std::string doll = "/UI Root/WindowRoot/CharacterWindow(Clone)/Content/PageA/Cells/PictureA";
    // The worn garment's picture comes after the window, as the cells' icons do.
    std::optional<e2e::ScreenBox> figure;
    const bool drawn = RunUntil([&] {
        figure = person.DrawnBox(doll);
        return figure && figure->bottom - figure->top > 100;
    });
    Wait(10);
    Screenshot("words_11_character_doll");
    ASSERT_TRUE(drawn) << "the doll draws "
                       << (figure ? std::to_string(figure->right - figure->left) + " x " + std::to_string(figure->bottom - figure->top)
                                  : std::string("nothing"))
                       << "\n" << person.WidgetDump();
    EXPECT_GT(figure->bottom - figure->top, 1.5f * (figure->right - figure->left)) << "a standing figure, taller than wide";
    // Its middle row crosses the figure's outline and colours, not one flat colour.
    const int middle = static_cast<int>((figure->top + figure->bottom) / 2);
    auto row = RowColours(middle, static_cast<int>(figure->left), static_cast<int>(figure->right));
    if (row.empty()) GTEST_SKIP() << "no pictures here";
    std::sort(row.begin(), row.end());
    row.erase(std::unique(row.begin(), row.end()), row.end());
    EXPECT_GE(row.size(), 3u) << "the figure's outline, its garment and the window behind it";
    // The bow worn in the hand shows as a bow beside the figure: across its middle, the window shows
    // through between the string and the wood, not one square of colour.
    const std::string bow = "/UI Root/WindowRoot/CharacterWindow(Clone)/Content/PageA/Cells/PictureB";
    std::optional<e2e::ScreenBox> bowBox;
    ASSERT_TRUE(RunUntil([&] {
        bowBox = person.DrawnBox(bow);
        return bowBox && bowBox->right - bowBox->left > 20;
    })) << "the bow's picture\n" << person.WidgetDump();
    Wait(10);
    auto across = RowColours(static_cast<int>((bowBox->top + bowBox->bottom) / 2), static_cast<int>(bowBox->left) + 2,
                             static_cast<int>(bowBox->right) - 2);
    std::sort(across.begin(), across.end());
    across.erase(std::unique(across.begin(), across.end()), across.end());
    EXPECT_GE(across.size(), 3u) << "the bow's wood, its string and the window between them";
}

// The corner map's mount button asks the server for the mount feature, whose answer opens the mount
// window with the ridden mount's values (its state came at entry, so no level-up plays). The window takes a press on its body; a press on an owned
// mount shows that one beside the ridden one under its name, the ridden mount's cell brings it back, and the ride switch
// turns its look (a second press at once is asked to wait).
TEST_F(ScreenWordsTest, TheCornerMapsMountButtonOpensTheMountWindow) {
    EnterTheMap();
    Press("Panel/Mount");
    ASSERT_TRUE(UntilShown("Mounts")) << "the mount window\n" << person.ScreenDump();
    EXPECT_TRUE(RunUntil([&] { return ShowsExactly("40 / 100"); })) << "the ridden mount's experience\n" << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Ridden now")) << person.ScreenDump();
    Wait(10);
    Screenshot("words_10_mount");
    // Opening it raises no mount's level: no level-up flourish over the picture.
    EXPECT_FALSE(ShowsExactly("Level up!")) << person.ScreenDump();

    // Its body, between the heading and the ridden mount's frame, is the window's: no step for the hero.
    const std::string window = "/UI Root/Frame/MountWindow(Clone)";
    const auto box = person.DrawnBox(window);
    ASSERT_TRUE(box) << person.WidgetDump();
    const e2e::ScreenPoint body{box->left + (box->right - box->left) * 0.5f, box->top + (box->bottom - box->top) * 0.15f};
    EXPECT_TRUE(person.OverInterface(body)) << "at " << body.x << "," << body.y << " drawn: " << person.DrawnAt(body);
    const std::string cell = HeroCell();
    const size_t steps = game().CountRequests(0x34C5);
    person.Click(body);
    Wait(60);
    EXPECT_EQ(game().CountRequests(0x34C5), steps) << "a press on the window's body walks the hero";
    EXPECT_EQ(HeroCell(), cell);

    // The owned mounts: each shows itself as not ridden, with the experience it needs.
    const struct {
        const char* cell;
        const char* needs;
        const char* name;
    } owned[] = {{"Grid/Mount2", "Needs experience 200", "Stag"}, {"Grid/Mount3", "Needs experience 300", "Drake"}};
    // The comparison's heading names what it shows: the mount pressed, or the ridden one's next step.
    const auto heading = [&] {
        for (const auto& t : person.VisibleTexts())
            if (t.path.ends_with("/Content/Compare/Heading")) return t.text;
        return std::string();
    };
    EXPECT_EQ(heading(), "Next");
    for (const auto& o : owned) {
        SCOPED_TRACE(o.cell);
        Press(o.cell);
        EXPECT_TRUE(RunUntil([&] { return heading() == o.name; })) << "the comparison of the " << o.name << " under \"" << heading() << "\"";
        EXPECT_TRUE(RunUntil([&] { return ShowsExactly("Not ridden") && ShowsExactly(o.needs); })) << person.ScreenDump();
        EXPECT_FALSE(ShowsExactly("Ridden now")) << person.ScreenDump();
        // The experience it needs reads inside the picture's frame, not across its foot.
        const auto needs = person.DrawnBox(window + "/Content/Picture/NotRidden/Requirement");
        const auto frame = person.DrawnBox(window + "/Content/Picture/Frame");
        ASSERT_TRUE(needs && frame) << person.WidgetDump();
        EXPECT_LT(needs->bottom, frame->bottom - 2) << "the requirement runs over the frame's foot";
    }
    Screenshot("words_10b_mount_owned");
    Press("Current/Cell");
    EXPECT_TRUE(RunUntil([&] { return ShowsExactly("Ridden now") && !ShowsExactly("Not ridden"); })) << person.ScreenDump();
    EXPECT_EQ(heading(), "Next");
    EXPECT_FALSE(ShowsExactly("Level up!")) << person.ScreenDump();

    // The ride switch: its pressed look fades in and its caption turns; pressed again at once, it asks
    // to wait.
    EXPECT_FALSE(person.DrawnBox(window + "/Content/Ride/On")) << "the switch starts off";
    EXPECT_TRUE(ShowsExactly("Ride")) << person.ScreenDump();
    Press("Content/Ride");
    EXPECT_TRUE(RunUntil([&] { return person.DrawnBox(window + "/Content/Ride/On").has_value() && ShowsExactly("Dismount"); }))
        << "the switch turns on\n" << person.ScreenDump();
    Press("Content/Ride");
    EXPECT_TRUE(UntilShown("Please wait a moment before switching again.")) << person.ScreenDump();
}

// The map window: the coordinates of a place the hero walks to stand clear of the place's name, and the
// world tab shows the world's picture.
TEST_F(ScreenWordsTest, TheMapWindowsPlacesReadAndItsWorldTabShows) {
    EnterTheMap();
    Press("FeatureC");
    ASSERT_TRUE(UntilShown("village")) << "the map window\n" << person.ScreenDump();
    Wait(20);
    ASSERT_TRUE(person.ClickText("forest")) << "the list's entry";
    ASSERT_TRUE(UntilShown("(48, 20)")) << "the destination's coordinates\n" << person.ScreenDump();
    Wait(10);
    Screenshot("words_9_map_forest");
    const auto where = person.FindText("(48, 20)");
    ASSERT_TRUE(where);
    for (const auto& name : TextsWith("forest")) {
        const bool crossX = std::abs(name.centre.x - where->centre.x) < (name.width + where->width) / 2;
        const bool crossY = std::abs(name.centre.y - where->centre.y) < (name.height + where->height) / 2;
        EXPECT_FALSE(crossX && crossY) << "the coordinates print over \"" << name.text << "\" at " << name.centre.x << ","
                                       << name.centre.y;
    }

    ASSERT_TRUE(person.ClickText("World"));
    Wait(60);
    Screenshot("words_9_map_world");
    // Land and sea across the picture's middle: more than the one colour of an empty picture.
    const auto row = RowColours(240, 80, 540);
    if (row.empty()) GTEST_SKIP() << "no pictures here";
    std::vector<uint32_t> colours(row);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GE(colours.size(), 3u) << "the world tab's picture";
}

}  // namespace
