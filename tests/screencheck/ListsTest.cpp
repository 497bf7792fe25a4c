// Lists a person reads down: every row of the group list says its place, the numbers in brackets after a
// level or a score say what they are, an offline friend still shows the level the record holds, the gift
// groups' rows span their list, and the level rewards and the item list fill their frames with the demo
// world's entries. Each window is opened over the map as its button posts it and read off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "protocol/records/InterPlayer.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/screencheck/FramedWindows.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"
#include "platform/ui/UITexture.h"
#include "windows/widgets/SpinnerIconCell.h"

namespace screencheck::lists {
namespace {

using Drawn = DrawnText;

// Whether two boxes share a stretch of the screen's height: they stand on one row.
bool OnOneRow(const Box& a, const Box& b) {
    const float mid = (a.top + a.bottom) / 2;
    return b.top <= mid && mid <= b.bottom;
}

std::string Listing(const std::vector<Drawn>& all) {
    std::string out;
    for (const Drawn& d : all) out += "\"" + d.text + "\" at " + d.at.Text() + "\n";
    return out;
}

class Lists : public MapScreenTest {
protected:
    // The window as its button posts its local event (a hero of `level` where the window asks for one),
    // once it draws `shows`.
    engine::GameObject* Open(int window, int32_t kind, const std::string& shows, int32_t level = 0) {
        MainUiManager& m = *scene.manager;
        const auto hero = session_view::Player();
        EXPECT_TRUE(hero);
        if (!hero) return nullptr;
        const int32_t own = hero->Level;
        if (level) hero->Level = level;
        m.OnMessage(kind, EnvelopeData(), -1);
        hero->Level = own;
        const bool shown = RunUntil([&] {
            auto object = m.WindowObject(window);
            return object && object->activeInHierarchy() && ShowsText(*UiCamera(), *object, shows);
        });
        auto object = m.WindowObject(window);
        EXPECT_TRUE(shown) << Window(window).name << " shows \"" << shows << "\":\n" << (object ? DrawnTexts(*object) : "(not open)");
        if (!shown || !object) return nullptr;
        // Until what it draws stands still: rows come a frame or two after their list.
        std::string was;
        RunUntil([&] {
            auto now = m.WindowObject(window);
            if (!now) return true;
            const std::string is = Listing(DrawnLabels(*UiCamera(), *now));
            const bool still = is == was;
            was = is;
            return still;
        });
        return m.WindowObject(window).get();
    }
    // The drawn text on the row of `name` (the first that starts with it) at the column whose heading is
    // `heading`; none where nothing is drawn there.
    std::optional<std::string> AtColumn(const std::vector<Drawn>& all, const std::string& name, const std::string& heading) {
        auto row = std::find_if(all.begin(), all.end(), [&](const Drawn& d) { return d.text == name; });
        auto head = std::find_if(all.begin(), all.end(), [&](const Drawn& d) { return d.text == heading && d.at.bottom < (row == all.end() ? 0 : row->at.top); });
        if (row == all.end() || head == all.end()) return std::nullopt;
        for (const Drawn& d : all)
            if (&d != &*row && OnOneRow(row->at, d.at) && d.at.right > head->at.left - 12 && d.at.left < head->at.right + 12) return d.text;
        return std::nullopt;
    }
};

// The group list's "#" column: the first three places carry their medals, every row past them its
// place as the ranking reads one, "4th" (from the fourth on it stood blank: a see-through sprite, the
// medal hidden).
TEST_F(Lists, EveryGroupRowSaysItsPlace) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* panel = Open(10, 0x0600, "Granite");
    ASSERT_TRUE(panel);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "lists_groups.png");
    const std::vector<Drawn> all = DrawnLabels(*UiCamera(), *panel);
    const char* names[] = {"Ember", "Tide", "Larkspur", "Granite"};
    // The demo world's five groups in their ranking order; "[S1]Oak" is first, read cleaned.
    for (int place = 4; place <= 5; ++place) {
        const std::string name = names[place - 2];
        EXPECT_EQ(AtColumn(all, name, "#").value_or("(nothing)"), std::to_string(place) + "th") << name << "'s place; the list shows:\n" << Listing(all);
    }
    // A medal stands in the column for each of the first three.
    auto hash = std::find_if(all.begin(), all.end(), [](const Drawn& d) { return d.text == "#"; });
    ASSERT_NE(hash, all.end());
    for (const std::string name : {"Ember", "Tide"}) {
        auto row = std::find_if(all.begin(), all.end(), [&](const Drawn& d) { return d.text == name; });
        ASSERT_NE(row, all.end()) << name;
        bool medal = false;
        for (auto& sprite : panel->GetComponentsInChildren<UISprite>())
            if (auto at = DrawnBox(*UiCamera(), *sprite); at && sprite->gameObject()->name() == "Medal" && OnOneRow(row->at, *at) &&
                                                         at->right > hash->at.left - 12 && at->left < hash->at.right + 12)
                medal = true;
        EXPECT_TRUE(medal) << name << "'s medal";
        EXPECT_FALSE(AtColumn(all, name, "#")) << name << " shows a number over its medal";
    }
    CloseWindow(10);
}

// A number in brackets after a level or a score says what it is: the party's extra value, a friend's
// second rank and the ranking's extra value read "(extra 2)", "(rank 3)" and "(extra 3)" (they stood
// "9 (+2)", "15 (3)" and "97269 (3)"), and no window of them shows a bare number in brackets.
TEST_F(Lists, NumbersInBracketsSayWhatTheyAre) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    struct Case {
        int window;
        int32_t kind;
        int32_t level;
        const char* name;
        const char* heading;
        const char* reads;
    };
    // The friends' button is not on the bar of a level-12 hero: the list opens as its button posts it.
    // The ranking opens from level 30.
    const Case cases[] = {
        {3, 0x0100, 0, "Aldo", "Level", "9 (extra 2)"},
        {2, 0x0200, 0, "Brina", "Level", "15 (rank 3)"},
        {8, 0x0800, 30, "Brenna", "Score", "97269 (extra 3)"},
    };
    const std::regex bare(R"(\(\s*[+-]?\d+\s*\))");
    for (const Case& c : cases) {
        SCOPED_TRACE(Window(c.window).name);
        engine::GameObject* window = Open(c.window, c.kind, c.name, c.level);
        ASSERT_TRUE(window);
        Shoot(fs::path(SCREENCHECK_REPORT_DIR) / ("lists_brackets_" + std::string(Window(c.window).name) + ".png"));
        const std::vector<Drawn> all = DrawnLabels(*UiCamera(), *window);
        EXPECT_EQ(AtColumn(all, c.name, c.heading).value_or("(nothing)"), c.reads) << c.name << "; the window shows:\n" << Listing(all);
        for (const Drawn& d : all) EXPECT_FALSE(std::regex_search(d.text, bare)) << "a bare number in brackets: \"" << d.text << "\" at " << d.at.Text();
        CloseWindow(c.window);
    }
}

// An offline friend reads "Offline" as its class and still shows its level (both columns stood
// "Offline"); an online one its class and level.
TEST_F(Lists, AnOfflineFriendShowsTheLevelItsRecordHolds) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = Open(2, 0x0200, "Cato");
    ASSERT_TRUE(window);
    const std::vector<Drawn> all = DrawnLabels(*UiCamera(), *window);
    EXPECT_EQ(AtColumn(all, "Cato", "Class").value_or("(nothing)"), "Offline") << Listing(all);
    EXPECT_EQ(AtColumn(all, "Cato", "Level").value_or("(nothing)"), "30") << Listing(all);
    EXPECT_EQ(AtColumn(all, "Dara", "Class").value_or("(nothing)"), "Archer") << Listing(all);
    EXPECT_EQ(AtColumn(all, "Dara", "Level").value_or("(nothing)"), "27") << Listing(all);
    CloseWindow(2);
}

// The gift groups' rows span the list they stand in, with their goods and claim buttons inside them
// (they spanned 77 % of it).
TEST_F(Lists, GiftGroupRowsSpanTheirList) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    engine::GameObject* window = Open(51, 0x3521, "x5");
    ASSERT_TRUE(window);
    // The picture once the gifts' pictures have come.
    EXPECT_TRUE(RunUntil([&] {
        auto cells = window->GetComponentsInChildren<SpinnerIconCell>();
        return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](auto& c) { return c->Icon && c->Icon->mainTexture(); });
    })) << "the gifts' pictures";
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "lists_gift_groups.png");
    const auto back = LargestFramedPicture(*UiCamera(), *window);
    ASSERT_TRUE(back);
    for (int k = 0; k < 3; ++k) {
        const std::string group = "Content/Group" + std::to_string(k);
        auto row = window->transform()->Find(group + "/Bg");
        ASSERT_TRUE(row) << group;
        auto rowBox = DrawnBox(*UiCamera(), *row->gameObject()->GetComponent<UIWidget>());
        ASSERT_TRUE(rowBox) << group << " is drawn";
        EXPECT_GE(rowBox->width(), back->width() * 0.9f) << group << " at " << rowBox->Text() << " across the list " << back->Text();
        for (auto& widget : window->transform()->Find(group)->gameObject()->GetComponentsInChildren<UIWidget>()) {
            auto at = DrawnBox(*UiCamera(), *widget);
            if (!at || at->empty()) continue;
            EXPECT_TRUE(at->left >= rowBox->left - 1 && at->right <= rowBox->right + 1)
                << widget->gameObject()->name() << " at " << at->Text() << " inside its row " << rowBox->Text();
        }
    }
    CloseWindow(51);
}

// Each gift of the gift groups shows its picture, and its name from the demo world's goods under it
// inside its row (a cell showed only its count).
TEST_F(Lists, EachGiftShowsItsPictureAndItsName) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    engine::GameObject* window = Open(51, 0x3521, "x5");
    ASSERT_TRUE(window);
    // The demo world's groups, row by row: each gift by the name its goods bear.
    const std::vector<std::vector<std::string>> gifts = {{"Ruby", "Sapphire"}, {"Amber", "Amethyst"}, {"Topaz", "Aquamarine"}};
    std::string missing;
    const bool shown = RunUntil([&] {
        missing.clear();
        const std::vector<Drawn> all = DrawnLabels(*UiCamera(), *window);
        for (size_t k = 0; k < gifts.size(); ++k) {
            auto cells = window->transform()->Find("Content/Group" + std::to_string(k) + "/Cells");
            auto row = window->transform()->Find("Content/Group" + std::to_string(k) + "/Bg");
            const auto rowBox = row ? DrawnBox(*UiCamera(), *row->gameObject()->GetComponent<UIWidget>()) : std::nullopt;
            if (!cells || !rowBox || static_cast<size_t>(cells->childCount()) != gifts[k].size()) {
                missing += "row " + std::to_string(k) + " ";
                continue;
            }
            for (size_t j = 0; j < gifts[k].size(); ++j) {
                auto cell = cells->GetChild(static_cast<int>(j))->gameObject()->GetComponent<SpinnerIconCell>();
                auto back = cell ? cell->transform()->Find("Bg") : nullptr;
                const auto backBox = back ? DrawnBox(*UiCamera(), *back->gameObject()->GetComponent<UIWidget>()) : std::nullopt;
                const bool pictured = cell && cell->Icon && cell->Icon->mainTexture() && DrawnBox(*UiCamera(), *cell->Icon);
                const bool named = backBox && std::any_of(all.begin(), all.end(), [&](const Drawn& d) {
                    const float middle = (d.at.left + d.at.right) / 2;
                    return d.text == gifts[k][j] && d.at.top >= backBox->bottom - 1 && middle >= backBox->left && middle <= backBox->right &&
                           Inside(d.at, *rowBox);
                });
                if (!pictured || !named) missing += gifts[k][j] + (pictured ? "" : " (no picture)") + (named ? "" : " (no name under it)") + " ";
            }
        }
        return missing.empty();
    });
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "lists_gift_names.png");
    EXPECT_TRUE(shown) << missing << "\n" << Listing(DrawnLabels(*UiCamera(), *window));
    CloseWindow(51);
}

}  // namespace
}  // namespace screencheck::lists
