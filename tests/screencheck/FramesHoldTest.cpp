// Windows whose parts stand inside their frames and read at the size of their fellows, as a person sees
// them over the map with the demo world's data: the trader's shop keeps its close and balances inside
// its frame, the event window's "Time left d h m s" reads as tall as its other words, the daily rewards
// show each gift whole right under their description, the offers page says what its two bars frame,
// and the login rewards fill their frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "tools/devserver/Scenario.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"

namespace screencheck::frameshold {
namespace {

namespace fs = std::filesystem;


class FramesHold : public e2e::SceneOnPeer {
protected:
    FramesHold() : SceneOnPeer({.scenario = e2e::TraderWorldHolding()}) {}

    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
    }
    // Where the widget at `path` under root draws; none when it does not.
    std::optional<Box> DrawnAt(engine::GameObject& root, const std::string& path) {
        auto found = path.empty() ? root.transform() : root.transform()->Find(path);
        if (!found || !found->gameObject()->activeInHierarchy()) return std::nullopt;
        auto widget = found->gameObject()->GetComponent<UIWidget>();
        if (!widget) return std::nullopt;
        return DrawnBox(*UiCamera(), *widget);
    }
    // The drawn labels under root whose object path (from root) passes `where`.
    struct Drawn {
        std::string text, path;
        Box at;
    };
    std::vector<Drawn> Labels(engine::GameObject& root, const std::string& where = "") {
        std::vector<Drawn> out;
        for (auto& label : root.GetComponentsInChildren<UILabel>()) {
            if (label->text().empty()) continue;
            std::string path;
            for (auto t = label->transform(); t && t != root.transform(); t = t->parent().get())
                path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
            if (path.find(where) == std::string::npos) continue;
            if (auto at = DrawnBox(*UiCamera(), *label)) out.push_back({label->text(), path, *at});
        }
        return out;
    }
    std::string Words(engine::GameObject& root) {
        std::string all;
        for (const Drawn& d : Labels(root)) all += "\"" + d.text + "\" " + d.path + " at " + d.at.Text() + "\n";
        return all;
    }
    void Shot(const std::string& name) { Shoot(fs::path(SCREENCHECK_REPORT_DIR) / (name + ".png")); }
};

// The trader's shop and the list of the player's own goods (modes 1 and 2 draw frame B narrower than
// the shop's own): the close button, the four balances with their captions ("Coupons" first) and the
// mode's button at the foot stand inside the frame's face; the close stood past its right edge,
// "Coupons" past its left, the repair and refresh buttons across its right, the extra balance under it.
TEST_F(FramesHold, TheTradersShopKeepsItsCloseAndBalancesInsideItsFrame) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    auto session = GameGlobals::Session.Get();
    ASSERT_TRUE(session);
    struct Case {
        int mode;
        std::function<void()> open;
        const char* name;
    };
    const Case cases[] = {{1, [&] { session->SendViewCharacterRequest(0, 0); }, "frames_trader_shop"},
                          {2, [&] { session->SendEquipmentPanelQuery2(); }, "frames_own_goods"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(RunUntil([&] {
            auto window = m.WindowObject(9);
            return WorldState::CostWindowMode == c.mode && window && DrawnAt(*window, "Content/List" + std::to_string(c.mode) + "/Cell0/Back");
        })) << "the shop in mode " << c.mode;
        LiveFrames(10);
        Shot(c.name);
        engine::GameObject& window = *m.WindowObject(9);
        const auto face = DrawnAt(window, "Content/FrameB/B8");
        ASSERT_TRUE(face) << "the frame's face is drawn";
        std::vector<std::string> parts = {"Content/Close/Back", "Content/Close/Label"};
        for (int i = 0; i < 4; ++i)
            for (const char* piece : {"Caption", "Icon", "Label"}) parts.push_back("Content/Balance" + std::to_string(i) + "/" + piece);
        // The mode's own button at the foot, and the second mode's extra balance.
        if (c.mode == 1) parts.insert(parts.end(), {"Content/Mode1/RepairButton/Back", "Content/Mode1/RepairButton/Label"});
        if (c.mode == 2) parts.insert(parts.end(), {"Content/Mode2/Query/Back", "Content/Mode2/Query/Label", "Content/Mode2/Extra"});
        for (const std::string& part : parts) {
            const auto at = DrawnAt(window, part);
            ASSERT_TRUE(at) << part << " shows\n" << Words(window);
            EXPECT_TRUE(Inside(*at, *face)) << part << " at " << at->Text() << " inside the frame " << face->Text();
        }
        const auto captions = Labels(window, "Caption");
        EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [](const Drawn& d) { return d.text == "Coupons"; })) << Words(window);
        m.CloseCurrentWindow(true);
        ASSERT_TRUE(RunUntil([&] { return !m.WindowObject(9); }));
    }
}

// The event window's countdown caption, "Time left" and its units d h m s, reads as tall as the
// window's other words (13 px on the 800 x 480 screen, as its reward counts; its tabs stand 11.9); it
// stood 10.7 px.
TEST_F(FramesHold, TheEventWindowsTimeLeftReadsAsTallAsItsOtherWords) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    m.LoadWindow(std::string(Window(73).name), m.OpenerFor(73), Value::Table(std::make_shared<KeyedTable>()));
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(73);
        return window && Labels(*window, "Units/Caption").size() == 1 && !Labels(*window, "Tabs/").empty();
    })) << "the event window";
    LiveFrames(10);
    Shot("frames_event_time_left");
    engine::GameObject& window = *m.WindowObject(73);
    float tabs = 0;
    for (const Drawn& d : Labels(window, "Tabs/")) tabs = std::max(tabs, d.at.height());
    const auto units = Labels(window, "Units/");
    EXPECT_EQ(units.size(), 5u) << "\"Time left\" and its four units\n" << Words(window);
    for (const Drawn& d : units) {
        EXPECT_GE(d.at.height(), 13) << "\"" << d.text << "\" at " << d.at.Text();
        EXPECT_GE(d.at.height(), tabs) << "\"" << d.text << "\" at " << d.at.Text() << " beside tabs of " << tabs << " px";
    }
    // Each unit stands clear of the caption and of the next unit, and of the tabs at the left.
    std::vector<Drawn> sorted = units;
    std::sort(sorted.begin(), sorted.end(), [](const Drawn& a, const Drawn& b) { return a.at.left < b.at.left; });
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(sorted[i].at.left - sorted[i - 1].at.right, 4) << "\"" << sorted[i - 1].text << "\" and \"" << sorted[i].text << "\"";
    float tabsRight = -1e9f;
    for (const Drawn& d : Labels(window, "Tabs/")) tabsRight = std::max(tabsRight, d.at.right);
    if (auto tab = DrawnAt(window, "Content/Tabs/Tab0/Sprite")) tabsRight = std::max(tabsRight, tab->right);
    ASSERT_FALSE(sorted.empty());
    EXPECT_GT(sorted.front().at.left, tabsRight) << "\"" << sorted.front().text << "\" at " << sorted.front().at.Text() << " clear of the tabs";
}

// The daily rewards (the item command list as the server's list opens it, Monday chosen): each gift
// shows whole in the list under the description (the second gift's cells were cut by the list's clip),
// and no empty band stands between the description and the first gift.
TEST_F(FramesHold, TheDailyRewardsShowEachGiftWholeUnderTheirDescription) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    GameGlobals::Session.Get()->SendTextCommand(std::string(MainUiManager::OpenCommandA), "", "win");
    auto cellsOf = [&](engine::GameObject& window) {
        std::vector<std::pair<std::string, Box>> cells;
        auto table = window.transform()->Find("Content/Detail/Table");
        if (!table) return cells;
        for (auto& line : table->children()) {
            if (!line->gameObject()->activeInHierarchy()) continue;
            auto grid = line->Find("Grid");
            if (!grid) continue;
            for (auto& cell : grid->children())
                if (cell->gameObject()->activeInHierarchy())
                    if (auto at = DrawnAt(*cell->gameObject(), "Bg")) cells.emplace_back(line->gameObject()->name() + "/" + cell->gameObject()->name(), *at);
        }
        return cells;
    };
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(77);
        if (!window || Labels(*window, "Description/").size() != 1 || cellsOf(*window).size() < 3) return false;
        const auto lines = Labels(*window, "Detail/");
        return std::any_of(lines.begin(), lines.end(), [](const Drawn& d) { return d.text == "Second gift"; });
    })) << "the daily rewards with Monday's two gifts\n"
        << (m.WindowObject(77) ? Words(*m.WindowObject(77)) : "(not open)");
    LiveFrames(20);
    Shot("frames_daily_rewards");
    engine::GameObject& window = *m.WindowObject(77);
    // The demo world's Monday: "First gift" two goods, "Second gift" one.
    const auto cells = cellsOf(window);
    EXPECT_EQ(cells.size(), 3u) << Words(window);
    for (const auto& [name, at] : cells)
        EXPECT_NEAR(at.height(), at.width(), 1) << name << " at " << at.Text() << " shows whole (a square cell)";
    float giftsTop = 1e9f;
    for (const char* title : {"First gift", "Second gift"}) {
        std::vector<Drawn> found;
        for (const Drawn& d : Labels(window, "Detail/"))
            if (d.text == title) found.push_back(d);
        ASSERT_EQ(found.size(), 1u) << title << "\n" << Words(window);
        giftsTop = std::min(giftsTop, found[0].at.top);
        for (const auto& [name, at] : cells) EXPECT_FALSE(found[0].at.bottom > at.top && found[0].at.top < at.bottom && found[0].at.right > at.left && found[0].at.left < at.right) << title << " over " << name;
    }
    const auto description = Labels(window, "Description/");
    ASSERT_EQ(description.size(), 1u);
    // At most a line of the description's height between it and the first gift.
    const float band = giftsTop - description[0].at.bottom;
    EXPECT_GE(band, 0) << "the first gift stands under the description " << description[0].at.Text();
    EXPECT_LE(band, 2 * description[0].at.height()) << "the band between the description " << description[0].at.Text()
                                                     << " and the first gift's title (top " << giftsTop << ")";
}

// The offers page in its jade look: the two bars are the heading's ornaments, one at each side of the
// words that say what the page offers, on their line; "Jade" stood alone between a flat bar and an
// upright one that nothing explained.
TEST_F(FramesHold, TheOffersPagesBarsFrameTheWordsThatSayWhatItOffers) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x1008, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(20);
        return window && !Labels(*window, "Mode").empty() && DrawnAt(*window, "DecorA") && DrawnAt(*window, "DecorB");
    })) << "the offers page";
    LiveFrames(10);
    Shot("frames_offers_page");
    engine::GameObject& window = *m.WindowObject(20);
    const auto mode = Labels(window, "Mode");
    ASSERT_EQ(mode.size(), 1u) << Words(window);
    const Box heading = mode[0].at;
    EXPECT_NE(mode[0].text.find("offer"), std::string::npos) << "\"" << mode[0].text << "\" says what the page offers";
    const auto a = DrawnAt(window, "DecorA"), b = DrawnAt(window, "DecorB");
    ASSERT_TRUE(a && b);
    for (const auto& [name, bar] : {std::pair{"the left bar", *a}, std::pair{"the right bar", *b}}) {
        EXPECT_GT(bar.width(), bar.height()) << name << " " << bar.Text() << " lies along the heading's line";
        const float middle = (bar.top + bar.bottom) / 2, line = (heading.top + heading.bottom) / 2;
        EXPECT_NEAR(middle, line, 2) << name << " " << bar.Text() << " on the line of \"" << mode[0].text << "\" " << heading.Text();
    }
    EXPECT_LE(a->right, heading.left) << "the left bar " << a->Text() << " keeps off the heading " << heading.Text();
    EXPECT_GE(heading.left - a->right, 0);
    EXPECT_LE(heading.left - a->right, 16) << "the left bar " << a->Text() << " stands beside the heading " << heading.Text();
    EXPECT_GE(b->left, heading.right) << "the right bar " << b->Text() << " keeps off the heading " << heading.Text();
    EXPECT_LE(b->left - heading.right, 16) << "the right bar " << b->Text() << " stands beside the heading " << heading.Text();
    EXPECT_NEAR(a->width(), b->width(), 1) << "the two ornaments match";
}

// The login rewards, as the activity entry opens them and the peer fills them: drawn at the scale of
// the other full-size windows, the frame as large as theirs, and the rows across it under its title
// (the two rows stood in the top half of a frame drawn at half size).
TEST_F(FramesHold, TheLoginRewardsFillTheirFrame) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x3D00, EnvelopeData(), -1);
    auto rowsOf = [&](engine::GameObject& window) {
        std::vector<Box> rows;
        auto parent = window.transform()->Find("Content/Rows");
        if (!parent) return rows;
        for (auto& row : parent->children())
            if (auto at = DrawnAt(*row->gameObject(), "Bg")) rows.push_back(*at);
        return rows;
    };
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(80);
        return window && rowsOf(*window).size() >= 2 && !Labels(*window, "Title").empty();
    })) << "the login rewards' rows";
    LiveFrames(20);
    Shot("frames_login_rewards");
    engine::GameObject& window = *m.WindowObject(80);
    const auto frame = DrawnAt(window, "Content/Body");
    ASSERT_TRUE(frame);
    // The other full-size windows stand about 780 x 460 on the 800 x 480 screen.
    EXPECT_GE(frame->width(), 740) << "the frame " << frame->Text();
    EXPECT_GE(frame->height(), 430) << "the frame " << frame->Text();
    EXPECT_TRUE(Inside(*frame, Box{0, 0, 800, 480}, 1)) << "the frame " << frame->Text() << " on the screen";
    for (const Drawn& d : Labels(window)) EXPECT_TRUE(Inside(d.at, *frame)) << "\"" << d.text << "\" at " << d.at.Text() << " inside " << frame->Text();
    const auto rows = rowsOf(window);
    Box held = rows.front();
    for (const Box& r : rows) {
        EXPECT_TRUE(Inside(r, *frame)) << "a row at " << r.Text() << " inside the frame " << frame->Text();
        held.left = std::min(held.left, r.left), held.right = std::max(held.right, r.right);
        held.top = std::min(held.top, r.top), held.bottom = std::max(held.bottom, r.bottom);
    }
    // The rows reach across the frame, even margins at its two sides, and start under its title.
    EXPECT_GE(held.width(), 0.85f * frame->width()) << "the rows " << held.Text() << " across the frame " << frame->Text();
    EXPECT_NEAR(held.left - frame->left, frame->right - held.right, 24) << "the rows " << held.Text() << " in the frame " << frame->Text();
    const auto title = Labels(window, "Content/Title");
    ASSERT_EQ(title.size(), 1u) << Words(window);
    EXPECT_GE(held.top, title[0].at.bottom) << "the rows " << held.Text() << " under the title " << title[0].at.Text();
    EXPECT_LE(held.top - title[0].at.bottom, 40) << "the rows " << held.Text() << " under the title " << title[0].at.Text();
    // Each row's cells read: the goods' names at 11 px and more.
    for (const Drawn& d : Labels(window, "Cells/"))
        if (d.path.ends_with("/Name")) {
            EXPECT_GE(d.at.height(), 11) << "\"" << d.text << "\" at " << d.at.Text();
        }
}

}  // namespace
}  // namespace screencheck::frameshold
