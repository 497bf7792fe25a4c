// Windows of the gallery as a person reads them over the map with the demo world's data: each line with
// numbers says what every number counts, in one drawn label, whole on the screen; a window of a line or
// two is a frame about its words, not a large empty box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"

namespace screencheck::sweeptwo {
namespace {

class SweepTwo : public MapScreenTest {
protected:
    // The drawn labels under the window, each "<text> at <box>", one a line.
    std::string Shown(engine::GameObject& window) {
        std::string all;
        for (auto& label : window.GetComponentsInChildren<UILabel>())
            if (auto at = DrawnBox(*UiCamera(), *label); at && !label->text().empty()) all += label->text() + " at " + at->Text() + "\n";
        return all;
    }
    // The drawn label of the window that reads `line`, whole on the screen; none when it is not drawn.
    engine::Ref<UILabel> LineShown(engine::GameObject& window, const std::string& line) {
        for (auto& label : window.GetComponentsInChildren<UILabel>())
            if (label->text() == line)
                if (auto at = DrawnBox(*UiCamera(), *label); at && at->left >= 0 && at->top >= 0 && at->right <= 800 && at->bottom <= 480)
                    return label;
        return {};
    }
    // The window once it reads `line` whole, a few frames on; none when it never does.
    engine::Ref<engine::GameObject> Showing(int id, const std::string& line) {
        MainUiManager& m = *scene.manager;
        if (!RunUntil([&] { return m.WindowObject(id) && LineShown(*m.WindowObject(id), line); })) return {};
        LiveFrames(5);
        return m.WindowObject(id);
    }
};

// How a window comes up on the map, and a line of it a person must be able to read as it stands.
struct Line {
    int window;
    int32_t event;  // the local event its button posts
    const char* filled;  // a text it shows once the server's answer has filled it
    const char* line;
};
const Line kLines[] = {
    // The daily offer's second line: what it has paid, out of what, and for how many more days.
    {76, 0x3519, "Offer: Ten gems a day", "Gems received: 300 of 1000, days left: 7"},
    // The skill window's first entry: the demo hero's Hit at stage 2, its power and the level it is learned at.
    {5, 0x0500, "Hit", "Stage 2"},
    {5, 0x0500, "Hit", "Power: 10 points"},
    {5, 0x0500, "Hit", "Learn at: Lv.1"},
};

TEST_F(SweepTwo, EachNumberOfALineSaysWhatItCounts) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    for (const Line& row : kLines) {
        SCOPED_TRACE(Window(row.window).name);
        m.OnMessage(row.event, EnvelopeData(), -1);
        auto window = Showing(row.window, row.filled);
        ASSERT_TRUE(window) << "\"" << row.filled << "\"";
        EXPECT_TRUE(LineShown(*window, row.line)) << "\"" << row.line << "\" is read whole; the window shows:\n" << (window ? Shown(*window) : "(not open)");
        m.CloseCurrentWindow(true);
        m.DestroyWindow(row.window, false);
        LiveFrames(2);
    }
}

// The windows that only say what happens while a person waits: opened as the client opens them, each
// frame holds its words with a margin, and the words lie inside it.
TEST_F(SweepTwo, AWaitingWindowsFrameHoldsItsWords) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    struct Case {
        int window;
        std::function<void()> open;
        const char* words;
    };
    const Case cases[] = {
        // The hero down with no revive on the spot.
        {window_ids::PlainOverlay, [&] { m.OnMessage(0x1A00, EnvelopeData(), -1); }, "Please wait"},
        // On the way back to the login screen; looked at before it gives way to the login banner.
        {window_ids::ReturnDialog,
         [&] {
             m.LoadWindow(std::string(Window(window_ids::ReturnDialog).name), m.OpenerFor(window_ids::ReturnDialog), {});
             RunUntil([&] { return m.WindowExists(window_ids::ReturnDialog); });
             m.CancelInvoke("RequestReturnBanner");
         },
         "Returning to login"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Window(c.window).name);
        c.open();
        auto window = Showing(c.window, c.words);
        ASSERT_TRUE(window) << "\"" << c.words << "\"";
        auto body = window->transform()->Find("Body");
        ASSERT_TRUE(body);
        const auto frame = DrawnBox(*UiCamera(), *body->gameObject()->GetComponent<UIWidget>());
        ASSERT_TRUE(frame);
        std::optional<Box> held;
        for (auto& label : window->GetComponentsInChildren<UILabel>()) {
            const auto at = DrawnBox(*UiCamera(), *label);
            if (!at || label->text().empty()) continue;
            EXPECT_TRUE(at->left >= frame->left && at->right <= frame->right && at->top >= frame->top && at->bottom <= frame->bottom)
                << label->text() << " at " << at->Text() << " inside the frame " << frame->Text();
            held = !held ? *at : Box{std::min(held->left, at->left), std::min(held->top, at->top), std::max(held->right, at->right),
                                     std::max(held->bottom, at->bottom)};
        }
        ASSERT_TRUE(held);
        // Up to 50 pixels over and under the words; at the sides 100, or the width of a short dialog.
        EXPECT_LE(frame->height(), held->height() + 100) << "the frame " << frame->Text() << " around " << held->Text();
        EXPECT_LE(frame->width(), std::max(held->width() + 200, 440.0f)) << "the frame " << frame->Text() << " around " << held->Text();
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / (std::string(Window(c.window).name) + "_sweep2.png"));
        m.DestroyWindow(c.window, false);
        if (c.window == window_ids::ReturnDialog) m.DestroyWindow(37, false);
        LiveFrames(2);
    }
}

}  // namespace
}  // namespace screencheck::sweeptwo
