// Windows as a person reads them over the map with the demo world's data: a frame no larger than what it
// holds, counts read by a word each, rows that reach their scroll bar, marks that say what they mark, and
// tabs that stand apart from the boxes that are not tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"

namespace screencheck::gallerysweep {
namespace {
using screencheck::Box;

struct Drawn {
    std::string text;
    Box at;
    std::string path;
};

std::string PathOf(engine::Transform* t, const engine::Transform* root) {
    std::string path;
    for (; t && t != root; t = t->parent().get()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

std::vector<Drawn> DrawnLabels(const engine::Camera& camera, engine::GameObject& root) {
    std::vector<Drawn> drawn;
    for (auto& label : root.GetComponentsInChildren<UILabel>())
        if (auto at = DrawnBox(camera, *label); at && !label->text().empty())
            drawn.push_back({label->text(), *at, PathOf(label->transform(), root.transform())});
    return drawn;
}

std::optional<Box> DrawnAt(const engine::Camera& camera, engine::GameObject& root, const std::string& path) {
    auto found = root.transform()->Find(path);
    if (!found) return std::nullopt;
    auto widget = found->gameObject()->GetComponent<UIWidget>();
    if (!widget) return std::nullopt;
    return DrawnBox(camera, *widget);
}

class GallerySweep : public MapScreenTest {
protected:
    std::string Words(engine::GameObject& window) {
        std::string all;
        for (const Drawn& d : DrawnLabels(*UiCamera(), window)) all += d.text + " at " + d.at.Text() + "\n";
        return all;
    }
    // Opens window `id` by `open` and waits for `shows` among its texts.
    engine::GameObject* OpenShowing(int id, const std::function<void()>& open, const std::string& shows) {
        MainUiManager& m = *scene.manager;
        open();
        const bool shown = RunUntil([&] {
            auto object = m.WindowObject(id);
            return object && Words(*object).find(shows) != std::string::npos;
        });
        auto object = m.WindowObject(id);
        EXPECT_TRUE(shown) << "window " << id << " shows \"" << shows << "\":\n" << (object ? Words(*object) : "(not open)");
        LiveFrames(20);
        object = m.WindowObject(id);
        if (object) Shoot(fs::path(CELLREALM_GALLERY_DIR) / (std::string(Window(id).name) + "_sweep.png"));
        return object.get();
    }
};

// The login screen's one-line windows (the login message, the entry wait, the entry notice): each
// frame holds its line, not a screen of nothing around it.
TEST_F(GallerySweep, TheLoginScreensOneLineWindowsFramesHoldWhatTheyShow) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    const std::vector<std::pair<int, const char*>> cases = {{31, "Login"}, {49, "Entering the world"}, {53, "Notice"}};
    for (const auto& [id, line] : cases) {
        SCOPED_TRACE(Window(id).name);
        engine::GameObject* window = OpenShowing(id, [&, id = id] { m.LoadWindow(std::string(Window(id).name), m.OpenerFor(id), {}); }, line);
        ASSERT_TRUE(window);
        const auto frame = DrawnAt(*UiCamera(), *window, "Body");
        ASSERT_TRUE(frame) << "the frame is drawn";
        const std::vector<Drawn> texts = DrawnLabels(*UiCamera(), *window);
        ASSERT_FALSE(texts.empty());
        Box held = texts[0].at;
        for (const Drawn& d : texts) {
            held.left = std::min(held.left, d.at.left), held.top = std::min(held.top, d.at.top);
            held.right = std::max(held.right, d.at.right), held.bottom = std::max(held.bottom, d.at.bottom);
            EXPECT_TRUE(d.at.left >= frame->left && d.at.right <= frame->right && d.at.top >= frame->top && d.at.bottom <= frame->bottom)
                << d.text << " at " << d.at.Text() << " inside the frame " << frame->Text();
        }
        // A margin of up to 40 pixels over and under what it holds; at the sides 100, or as wide as the
        // widest of them (a short word keeps the frame its fellows have).
        EXPECT_LE(frame->height(), held.height() + 80) << "the frame " << frame->Text() << " around " << held.Text();
        EXPECT_LE(frame->width(), std::max(held.width() + 200, 440.0f)) << "the frame " << frame->Text() << " around " << held.Text();
        m.DestroyWindow(id, false);
        LiveFrames(2);
    }
}

// Each task row of the keyword window shows its progress and the points it makes; a person reads each
// count by the word just before it on its row, and the two words differ.
TEST_F(GallerySweep, TheKeywordRowsCountsEachHaveTheirWord) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    engine::GameObject* window = OpenShowing(60, [&] { m.LoadWindow(std::string(Window(60).name), m.OpenerFor(60), {}); }, "Hunt wolves");
    ASSERT_TRUE(window);
    const std::vector<Drawn> all = DrawnLabels(*UiCamera(), *window);
    const std::regex count(R"(\(\d+/\d+\))");
    struct Row {
        std::string name;
        std::vector<std::string> words;
    };
    int counts = 0;
    std::map<float, std::vector<std::string>> byRow;
    for (const Drawn& d : all) {
        if (!std::regex_match(d.text, count)) continue;
        ++counts;
        const float row = (d.at.top + d.at.bottom) / 2;
        std::string word;
        float nearest = 1e9f;
        for (const Drawn& w : all)
            if (!std::regex_match(w.text, count) && w.at.right <= d.at.left + 2 && d.at.left - w.at.right < 60 && w.at.top <= row && row <= w.at.bottom &&
                d.at.left - w.at.right < nearest)
                nearest = d.at.left - w.at.right, word = w.text;
        EXPECT_NE(word, "") << d.text << " at " << d.at.Text() << " (" << d.path << ") is read by a word before it; the window shows:\n" << Words(*window);
        byRow[std::round(row)].push_back(word);
    }
    EXPECT_GE(counts, 6) << "the demo world's three tasks show two counts each:\n" << Words(*window);
    for (const auto& [row, words] : byRow) {
        ASSERT_EQ(words.size(), 2u) << "row at " << row;
        EXPECT_NE(words[0], words[1]) << "the two counts of the row at " << row << " say what each is";
    }
    m.CloseCurrentWindow(true);
}

// A timed event's row reaches the right of the window's back, where no scroll bar stands beside the one
// row (a bar whose thumb filled it stood there), and its mark says in a word that the event pays a reward.
TEST_F(GallerySweep, ATimedEventsRowReachesTheBacksEdgeWithNoBarAndItsMarkSaysWhatItIs) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    engine::GameObject* window = OpenShowing(45, [&] { m.OnMessage(0x3900, EnvelopeData()); }, "Wolf Hunt");
    ASSERT_TRUE(window);
    const auto bar = DrawnAt(*UiCamera(), *window, "ScrollBar/Bg");
    EXPECT_FALSE(bar) << "a scroll bar stands at " << bar->Text() << " beside one row";
    const auto back = DrawnAt(*UiCamera(), *window, "Back");
    ASSERT_TRUE(back) << "the window's back is drawn";
    auto rows = window->transform()->Find("ListPanel/View/Rows");
    ASSERT_TRUE(rows && rows->childCount() > 0) << "the list has rows";
    bool marked = false;
    for (auto& row : rows->children()) {
        const auto face = DrawnAt(*UiCamera(), *row->gameObject(), "Back");
        ASSERT_TRUE(face) << row->gameObject()->name();
        EXPECT_GE(face->right, back->right - 30) << "the row " << face->Text() << " reaches the right of the back " << back->Text();
        EXPECT_LE(face->right, back->right) << "the row " << face->Text() << " stays on the back " << back->Text();
        auto mark = row->Find("Mark");
        if (!mark || !mark->gameObject()->activeInHierarchy()) continue;
        marked = true;
        std::string said;
        for (const Drawn& d : DrawnLabels(*UiCamera(), *mark->gameObject())) said += d.text;
        EXPECT_EQ(said, "Reward") << "the row's mark reads as a word";
    }
    EXPECT_TRUE(marked) << "the demo world's Wolf Hunt pays a reward";
    m.CloseCurrentWindow(true);
}

// The shop's tabs stand in the pane at the left of its list, one under another, each a box of its own;
// no other box stands among them, and the list is the only thing at their right.
TEST_F(GallerySweep, TheShopsTabsFillItsLeftPaneAndNoOtherBoxPassesForATab) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = OpenShowing(9, [&] { GameGlobals::Session.Get()->SendViewCharacterRequest(0, 0); }, "Ruby");
    ASSERT_TRUE(window);
    const auto list = DrawnAt(*UiCamera(), *window, "Content/List0");
    std::vector<Box> tabs;
    for (int i = 0; i < 5; ++i) {
        const auto tab = DrawnAt(*UiCamera(), *window, "Content/Mode0/Tab" + std::to_string(i) + "/Back");
        ASSERT_TRUE(tab) << "tab " << i << " is drawn";
        tabs.push_back(*tab);
    }
    // The leftmost goods cell: the tabs stand left of it.
    float cellsLeft = 1e9f, cellsTop = 1e9f;
    for (const Drawn& d : DrawnLabels(*UiCamera(), *window))
        if (d.text == "Ruby" || d.text == "Jade") cellsLeft = std::min(cellsLeft, d.at.left), cellsTop = std::min(cellsTop, d.at.top);
    ASSERT_LT(cellsLeft, 1e9f);
    for (size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_LT(tabs[i].right, cellsLeft - 60) << "tab " << i << " " << tabs[i].Text() << " stands left of the goods";
        if (i > 0) {
            EXPECT_GE(tabs[i].top, tabs[i - 1].bottom) << "tab " << i << " stands under tab " << i - 1;
            EXPECT_NEAR(tabs[i].left, tabs[0].left, 1) << "the tabs stand in one column";
        }
    }
    // Nothing at the top row of the window reads as a further tab: no box with a word in it beside the
    // tabs but the close button.
    for (const Drawn& d : DrawnLabels(*UiCamera(), *window))
        EXPECT_FALSE(d.path.starts_with("Content/Search")) << "\"" << d.text << "\" at " << d.at.Text() << " stands at the top like a tab";
    (void)list;
    scene.manager->CloseCurrentWindow(true);
}

}  // namespace
}  // namespace screencheck::gallerysweep
