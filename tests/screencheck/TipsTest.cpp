// The heads-up display's passing pieces as a person meets them on the demo world's map: the new-function
// banner slides in to a place of its own, whole on the screen, over none of the HUD (it lay over the
// corner map's frame), reads whole, and a tap on it puts it away without reaching the map behind; the
// map window's picture of the map shows its roads and places (it was one flat green).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"

namespace {

using e2e::ScreenBox;

bool Under(const std::string& path, std::string_view part) { return path.find(part) != std::string::npos; }
bool Cross(const ScreenBox& a, const ScreenBox& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }
std::string Box(const ScreenBox& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ") to (" + std::to_string(b.right) + ", " +
           std::to_string(b.bottom) + ")";
}

class PassingPiecesTest : public e2e::RoadSteps {
protected:
    // The demo world's new-function push ("gems", five seconds in) comes when the test lets it, once the
    // HUD stands still; the later pushes wait as the other HUD tests have them.
    static constexpr const char* HeldFeature = "the_new_function_banner";
    static constexpr const char* FeatureMessage =
        R"({"opcode": "0x3FD9", "fields": [{"i32": 0}, {"text": "gems"}, {"text": ""}, {"text": ""}]})";
    PassingPiecesTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              Hold(world, HeldFeature, FeatureMessage);
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 9000; });
          }}) {}
    static constexpr const char* Banner = "HudOverlayPanel(Clone)/Banner";
};

TEST_F(PassingPiecesTest, TheFunctionBannerStandsClearOfTheHudAndGoesByATap) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UntilAnswered(60);
    ASSERT_TRUE(game().Release(HeldFeature)) << "the demo world's new-function push, held";
    ASSERT_TRUE(UntilShown("New function")) << "the banner\n" << person.ScreenDump();
    ASSERT_TRUE(UntilStill([&] {
        const auto box = person.DrawnUnder(Banner);
        return box ? Box(*box) : std::string("none");
    }, 5, 300));
    Screenshot("tips_function_banner");
    const auto banner = person.DrawnUnder(Banner);
    ASSERT_TRUE(banner) << person.WidgetDump();
    EXPECT_TRUE(banner->left >= 0 && banner->top >= 0 && banner->right <= 800 && banner->bottom <= 480) << "off the screen: " << Box(*banner);

    // The corner map and every control the HUD shows stand beside it, not under it.
    const auto corner = person.DrawnUnder("LittleMap(Clone)/Panel");
    ASSERT_TRUE(corner) << person.WidgetDump();
    EXPECT_FALSE(Cross(*banner, *corner)) << "the banner " << Box(*banner) << " lies over the corner map " << Box(*corner);
    for (const auto& area : person.TouchAreas()) {
        if (Under(area.path, "/Banner/")) continue;
        const auto drawn = person.DrawnBox(area.path);
        if (drawn) {
            EXPECT_FALSE(Cross(*banner, *drawn)) << "the banner " << Box(*banner) << " lies over " << area.path << " " << Box(*drawn);
        }
    }
    for (const std::string& fault : person.ScreenFaults()) {
        EXPECT_FALSE(Under(fault, "Banner")) << fault;
    }

    // Its words read whole, inside it.
    int words = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (!Under(t.path, "/Banner/")) continue;
        ++words;
        EXPECT_TRUE(banner->Holds(t.centre)) << "'" << t.text << "' stands off the banner";
        EXPECT_EQ(person.CoveredBy(t), "") << "'" << t.text << "' is covered";
    }
    EXPECT_GE(words, 2) << "the banner says what it is and names the function\n" << person.ScreenDump();

    // A tap on it: it slides away, and the hero stays where he stands.
    const size_t walks = game().CountRequests(0x34C5);
    person.Click({(banner->left + banner->right) / 2, (banner->top + banner->bottom) / 2});
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("New function"); })) << "the tap left the banner\n" << person.ScreenDump();
    UntilAnswered(20);
    EXPECT_EQ(game().CountRequests(0x34C5), walks) << "the tap on the banner walked the hero";
}

// The corner map's map button opens the map window; once its picture has come, the row through the
// forest's mark crosses the road that leads there, and the picture shows the village pond's water.
TEST_F(PassingPiecesTest, TheMapWindowsPictureShowsTheMapsRoadsAndPlaces) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UntilAnswered(30);
    ASSERT_NO_FATAL_FAILURE(Press("Panel/FeatureC"));
    ASSERT_TRUE(UntilShown("This map")) << "the map window\n" << person.ScreenDump();
    // The forest's name over its mark on the picture (the list beside it names the places too).
    const auto mark = [&] {
        std::optional<e2e::ScreenText> found;
        for (const auto& t : person.VisibleTexts())
            if (t.text == "forest" && Under(t.path, "/Picture/")) found = t;
        return found;
    };
    ASSERT_TRUE(RunUntil([&] { return mark() && person.DrawnUnder("MapWindow(Clone)"); })) << person.ScreenDump();
    if (RowColours(0, 0, 0).empty()) GTEST_SKIP() << "no GL context: the drawn frame cannot be read here";
    const auto forest = mark();
    const auto window = person.DrawnUnder("MapWindow(Clone)");
    ASSERT_TRUE(forest && window) << person.WidgetDump();
    const auto sand = [](uint32_t c) {
        const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>(c & 0xFF);
        return r > 170 && r < 220 && g > 155 && g < 200 && b > 95 && b < 145;
    };
    const auto water = [](uint32_t c) {
        const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>(c & 0xFF);
        return b > 140 && b > g + 40 && g > r + 30;
    };
    // The road runs left from the forest's mark (the mark stands left of its name).
    const int y = static_cast<int>(forest->centre.y), right = static_cast<int>(forest->centre.x - forest->width / 2) - 40;
    std::vector<int> rows;
    for (int dy = -6; dy <= 6; dy += 2) rows.push_back(y + dy);
    std::vector<int> all;
    for (int at = static_cast<int>(window->top) + 20; at < static_cast<int>(window->bottom) - 20; at += 6) all.push_back(at);
    int road = 0, pond = 0;
    ASSERT_TRUE(RunUntil([&] {
        road = 0;
        pond = 0;
        for (const auto& row : RowsColours(rows, right - 120, right))
            for (uint32_t c : row) road += sand(c) ? 1 : 0;
        for (const auto& row : RowsColours(all, static_cast<int>(window->left), static_cast<int>(window->right)))
            for (uint32_t c : row) pond += water(c) ? 1 : 0;
        return road >= 100 && pond >= 100;
    })) << "the picture shows " << road << " pixels of road left of the forest's mark and " << pond << " of water";
    Screenshot("tips_map_picture");
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("This map"); })) << person.ScreenDump();
}

}  // namespace

namespace {

class CommandItemTipsTest : public e2e::RoadSteps {
protected:
    CommandItemTipsTest() : RoadSteps(HoldTheGuideAndBanner()) {}
    std::string TipWords() const {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, "ItemInfoPopup(Clone)/")) words += t.text + "\n";
        return words;
    }
};

// The tier page's requirements (the previous tier, the material, the extra goods): a press on each
// shows its goods' tip named as the requirement's line names the goods, whole on the screen, over
// neither the tier list nor the requirement lines, and Escape puts the tip away before the window (the
// presses showed nothing: the window never found the interface's goods tip; the material's tip said
// "Shard 2" beside "Shard of dawn x1 ready"; the tips stood over the tier list).
TEST_F(CommandItemTipsTest, EachRequirementsPressShowsItsGoodsTip) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("Bar/RankButtonsNo1");
    ASSERT_TRUE(UntilShown("Materials")) << person.ScreenDump();
    UntilAnswered(30);
    const std::string page = "/UI Root/WindowRoot/CommandItemWindow(Clone)/Content/TierPage/";
    const auto lineOf = [&](const std::string& row) {
        for (const auto& t : person.VisibleTexts())
            if (t.path == page + row + "/Label") return t.text;
        return std::string();
    };
    // The first line of the tip's words (past its close): the goods' name.
    const auto tipName = [&] {
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, "ItemInfoPopup(Clone)/") && t.text.size() > 2) {
                const std::string line = t.text.substr(0, t.text.find('\n'));
                const size_t from = line.find_first_not_of(' ');
                return from == std::string::npos ? std::string() : line.substr(from);
            }
        return std::string();
    };
    int n = 0;
    for (const char* row : {"ReqPrev", "ReqMaterial", "ReqExtra"}) {
        SCOPED_TRACE(row);
        Press(std::string("TierPage/") + row + "/Info");
        // More than the tip's close, and the line naming what the tip names.
        ASSERT_TRUE(RunUntil([&] {
            const std::string name = tipName();
            return name.size() > 2 && lineOf(row).find(name) != std::string::npos;
        })) << "the tip names \"" << tipName() << "\", its line reads \"" << lineOf(row) << "\"\n" << person.ScreenDump();
        ASSERT_TRUE(UntilStill([&] { return TipWords() + DrawnPlace("ItemInfoPopup(Clone)"); }, 5, 300));
        Screenshot("tips_command_item_" + std::to_string(++n));
        const auto tip = person.DrawnUnder("ItemInfoPopup(Clone)");
        ASSERT_TRUE(tip) << person.WidgetDump();
        EXPECT_TRUE(tip->left >= -1 && tip->top >= -1 && tip->right <= 801 && tip->bottom <= 481) << "the tip runs off the screen: " << Box(*tip);
        for (const std::string read : {"TierList", "ReqPrev", "ReqMaterial", "ReqExtra", "ReqCurrency"}) {
            const auto part = person.DrawnBox(page + read);
            ASSERT_TRUE(part) << read << "\n" << person.WidgetDump();
            EXPECT_FALSE(Cross(*tip, *part)) << "the tip " << Box(*tip) << " lies over " << read << " " << Box(*part);
        }
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return TipWords().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
        UntilAnswered(20);
        ASSERT_TRUE(person.Shows("Materials")) << "the window stays\n" << person.ScreenDump();
    }
}


// The tier page's picture shows the tier's turning model over its back: the kit's sprites drew at a
// hundredth of a pixel and, by their z, under the window's panels, so the picture stood empty.
TEST_F(CommandItemTipsTest, TheTierPagesPictureShowsItsModel) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("Bar/RankButtonsNo1");
    ASSERT_TRUE(UntilShown("Materials")) << person.ScreenDump();
    // Rows of the back above and below its middle, past the loading spinner's reach: the model stands
    // across both; the back alone is one flat colour there.
    const auto drawnRows = [&] {
        const auto back = person.DrawnBox("/UI Root/WindowRoot/CommandItemWindow(Clone)/Content/TierPage/Model/Back");
        if (!back) return 0;
        const int cx = static_cast<int>((back->left + back->right) / 2), cy = static_cast<int>((back->top + back->bottom) / 2);
        return RowsShowingAPicture({cy - 45, cy + 45}, static_cast<int>(back->left) + 12, cx + 40);
    };
    EXPECT_TRUE(RunUntil([&] { return drawnRows() == 2; })) << "the picture stands empty\n" << person.WidgetDump();
    Screenshot("tier_page_model");
}

// The mount window's picture shows the selected mount turning over its frame: the ridden one as the
// window opens, the one pressed in the list after it, each in its own colours (the picture stood empty).
TEST_F(CommandItemTipsTest, TheMountWindowsPictureShowsTheSelectedMount) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    Press("Panel/Mount");
    ASSERT_TRUE(UntilShown("Ridden now")) << person.ScreenDump();
    const std::string window = "/UI Root/Frame/MountWindow(Clone)/";
    // Rows through the mount's back and through its legs, the lower one past the loading spinner's
    // reach and the level-up flourish's; the frame alone is one flat colour there. The mount's colour
    // is the one its legs show most, past their dark outline.
    const auto picture = [&](uint32_t& colour) {
        const auto frame = person.DrawnBox(window + "Content/Picture/Frame");
        if (!frame) return 0;
        const int cy = static_cast<int>((frame->top + frame->bottom) / 2);
        const int x0 = static_cast<int>(frame->left) + 12, x1 = static_cast<int>(frame->right) - 12;
        const auto legs = RowColours(cy + 24, x0, x1);
        std::map<uint32_t, int> seen;
        const auto sum = [](uint32_t c) { return static_cast<int>((c >> 16) & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF); };
        for (uint32_t c : legs)
            if (c != legs.front() && sum(c) > 150) ++seen[c];
        colour = seen.empty() ? 0 : std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        return RowsShowingAPicture({cy - 8, cy + 24}, x0, x1);
    };
    std::vector<uint32_t> colours;
    for (const char* press : {static_cast<const char*>(nullptr), "Content/List/Grid/Mount2"}) {
        SCOPED_TRACE(press ? press : "the ridden mount");
        if (press) {
            ASSERT_NO_FATAL_FAILURE(Press(window + press));
        }
        uint32_t colour = 0;
        EXPECT_TRUE(RunUntil([&] { return picture(colour) == 2 && colour != 0 && (colours.empty() || colour != colours.back()); }))
            << "the picture stands empty or shows the mount before\n" << person.WidgetDump();
        colours.push_back(colour);
        Screenshot(press ? "mount_picture_pressed" : "mount_picture_ridden");
    }
}
}  // namespace
