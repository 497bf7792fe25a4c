// The windows that stand in the shared frame over the map fill it, as the other full-size windows do:
// across the frame's area nothing of the heads-up display (the task panel, the bars and their server
// notice, the corner map and its countdowns) draws on top, so none of it shows cut around the window,
// and the window's backdrop spans most of the frame. Drawn small in the middle, each left all of them
// showing around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/Transform.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/TaskManager.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/FramedWindows.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "ui/MainUiManager.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/target/MapWindow.h"
#include "platform/ui/UITexture.h"

namespace screencheck::fillframes {
namespace {

constexpr float kScreenWidth = 800, kScreenHeight = 480;
// The backdrop spans at least this share of the frame's area on the screen, across and down.
constexpr float kSpan = 0.9f;

bool Starts(const std::string& path, const std::string& root) {
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// A window as its road opens it: the local event the display posts (or the server's panel message),
// and a text of the demo world's data it shows once that has come.
struct Case {
    int window;
    int32_t kind;
    const char* shows;
    int32_t heroLevel = 0;  // the hero's level the window asks for (0: the demo hero's own)
    // A window the server opens: its panel, the text and the character of the panel message.
    int32_t panel = 0;
    const char* panelText = "";
    uint32_t character = 0;
};
const Case kCases[] = {
    {8, 0x0800, "Corin", 30},
    {18, 0x3508, "Level 12"},
    {21, 0x1012, "Ruby"},
    {22, 0x1010, "Ruby"},
    {23, 0x1018, "Daily picks"},
    {24, 0x1016, "Ruby"},
    {51, 0x3521, "x5"},
    {59, 0x2101, "Tiers"},
    {61, 0x3502, "x99"},
    {72, 0x3515, "Three stones for the forge"},
    {74, 0x3517, "Iron Helm"},
    {76, 0x3519, "Ten gems a day"},
    {71, 0x3513, "Log in three days"},
    {67, 0x1045, "Activities"},
    // The settings and the map, drawn in the frame itself.
    {11, 0x0A00, "Screen"},
    {40, 0x1024, "World"},
    // The Elder's function menu, as his second talk opens it (he stands five cells from the hero). Last:
    // while open it talks to him again every ten seconds.
    {16, 0, "Services of the village", 0, 3, "Elder_30_Services of the village?400", 20},
};

// The windows whose pieces reach down their backdrop: no more than a tenth of it stays empty under the
// lowest (the function menu's "Auto" left 76 px of 475 under it, the settings' buttons 52 of 468, the
// level rewards' three rows 126 of 480; the item list drew only its title).
const std::vector<int> kFillDown = {8, 18, 21, 22, 23, 24, 59, 61, 67, 74, 76, 16, 11};
constexpr float kEmptyUnder = 0.1f;

// The display's pieces, drawn before any window comes.
const std::vector<std::pair<std::string, std::string>> kPieces = {
    {"the task panel", "/UI Root/TaskSidePanel(Clone)"}, {"the display", "/UI Root/HudPieces"}, {"the corner map", "/UI Root/LittleMap(Clone)"}};

class WindowsFillFrames : public MapScreenTest {
protected:
    using Drawn = DrawnWidget;
    // The window put away, and gone.
    void Close(int id) {
        CloseWindow(id);
        EXPECT_TRUE(RunUntil([&] { return !scene.manager->WindowExists(id); })) << "the window goes";
    }
    // The window's texts, for the messages.
    std::string Words(engine::GameObject& window) {
        std::string all;
        for (auto& label : window.GetComponentsInChildren<UILabel>())
            if (auto at = DrawnBox(*UiCamera(), *label); at && !label->text().empty()) all += label->text() + " at " + at->Text() + "\n";
        return all;
    }
    bool ShowsText(engine::GameObject& window, const std::string& text) { return screencheck::ShowsText(*UiCamera(), window, text); }
    // The shared frame's area on the screen, as the window's opening laid it out.
    Box FrameBox() {
        const e2e::ScreenBox b = e2e::FrameOnScreen(*scene.manager->Frame, kScreenWidth, kScreenHeight);
        return {b.left, b.top, b.right, b.bottom};
    }
    // The display's pieces drawn on top across the frame's area, one a line; empty where none is.
    std::string DisplayOver(const Box& frame) {
        const std::vector<Drawn> all = AllDrawn();
        std::string found;
        for (float x = frame.left + 2; x < frame.right - 1; x += 6)
            for (float y = frame.top + 2; y < frame.bottom - 1; y += 6) {
                const std::string top = TopAt(all, x, y);
                for (const auto& [what, path] : kPieces)
                    if (Starts(top, path) && found.size() < 3000)
                        found += what + " at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + ": " + top + "\n";
            }
        return found;
    }
    // How far the window's backdrop reaches down past the lowest of the other pieces drawn on it.
    float EmptyUnder(engine::GameObject& window, const Box& back) {
        float lowest = back.top;
        for (auto& widget : window.GetComponentsInChildren<UIWidget>()) {
            auto box = DrawnBox(*UiCamera(), *widget);
            if (!box || box->empty() || box->Text() == back.Text()) continue;
            if (box->left >= back.left - 1 && box->right <= back.right + 1 && box->top >= back.top - 1 && box->bottom <= back.bottom + 1)
                lowest = std::max(lowest, box->bottom);
        }
        return back.bottom - lowest;
    }
    // The map window's picture has come (it is fetched a moment after the window opens), so that the
    // picture taken shows the map; other windows have none to wait for.
    static bool PictureCame(engine::GameObject& window) {
        for (auto& display : window.GetComponentsInChildren<PlayerTouchObject>())
            if (!display->Picture || !display->Picture->mainTexture()) return false;
        return true;
    }
    // The window's backdrop: the largest framed picture it draws.
    std::optional<Box> Backdrop(engine::GameObject& window) { return LargestFramedPicture(*UiCamera(), window); }
    // The frame as the window's opening laid it out: the window's backdrop spans most of it and nothing
    // of the display draws over it. The backdrop; none where the frame or the backdrop is missing.
    std::optional<Box> ExpectFillsItsFrame(engine::GameObject& window, const std::string& name) {
        MainUiManager& m = *scene.manager;
        if (!m.Frame || !m.Frame->gameObject()->activeInHierarchy()) {
            ADD_FAILURE() << "the frame";
            return std::nullopt;
        }
        const Box frame = FrameBox();
        const auto back = Backdrop(window);
        if (!back) {
            ADD_FAILURE() << "the backdrop";
            return std::nullopt;
        }
        std::cout << name << ": the frame " << frame.Text() << ", the backdrop " << back->Text() << "\n";
        EXPECT_GE(back->width(), frame.width() * kSpan) << "the backdrop " << back->Text() << " across the frame " << frame.Text();
        EXPECT_GE(back->height(), frame.height() * kSpan) << "the backdrop " << back->Text() << " down the frame " << frame.Text();
        EXPECT_EQ(DisplayOver(frame), "") << "the frame " << frame.Text() << ", the backdrop " << back->Text();
        return back;
    }
};

TEST_F(WindowsFillFrames, EachFramedWindowFillsItsFrameOverTheDisplay) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    {
        const std::vector<Drawn> all = AllDrawn();
        for (const auto& [what, path] : kPieces)
            ASSERT_TRUE(std::any_of(all.begin(), all.end(), [&, &path = path](const Drawn& d) { return Starts(d.path, path); })) << what << " " << path;
    }
    for (const Case& c : kCases) {
        const WindowInfo& info = Window(c.window);
        SCOPED_TRACE(std::string(info.name));
        ASSERT_TRUE(info.parent == WindowParent::WindowRoot || info.parent == WindowParent::Frame);
        if (c.panel) {
            // The menu stays while the character the hero last talked to stands near.
            auto tasks = m.TaskManagerObject ? m.TaskManagerObject->GetComponent<TaskManager>() : nullptr;
            ASSERT_TRUE(tasks);
            tasks->talkId = static_cast<int32_t>(c.character);
            auto table = std::make_shared<KeyedTable>();
            table->Set(PayloadKey::NoticeA, Value::Int32(c.panel));
            table->Set(PayloadKey::NoticeB, Value::Int32(1));
            table->Set(PayloadKey::Text, Value::Text(c.panelText));
            table->Set(PayloadKey::CharacterId, Value::UInt32(c.character));
            m.EnqueueMessage(std::make_shared<MessageEnvelope>(0x0D00, EnvelopeData(Value::Table(table))));
        } else {
            const auto request = window_table::RequestFor(c.kind);
            ASSERT_TRUE(request && request->window == c.window) << "the request " << c.kind;
            // The ranking opens for a hero past level 29; the demo hero is 12.
            const auto hero = session_view::Player();
            ASSERT_TRUE(hero);
            const int32_t level = hero->Level;
            if (c.heroLevel) hero->Level = c.heroLevel;
            m.OnMessage(c.kind, EnvelopeData(), -1);
            hero->Level = level;
        }
        const bool shown = RunUntil([&] {
            auto object = m.WindowObject(c.window);
            return object && object->activeInHierarchy() && Backdrop(*object) && ShowsText(*object, c.shows) && PictureCame(*object);
        });
        auto object = m.WindowObject(c.window);
        EXPECT_TRUE(shown) << "the window shows \"" << c.shows << "\":\n" << (object ? Words(*object) : "(not open)");
        if (!shown || !object) {
            Close(c.window);
            continue;
        }
        // Until its backdrop stands still (a window that grows in grows to its size).
        std::string was;
        RunUntil([&] {
            auto shownNow = m.WindowObject(c.window);
            if (!shownNow) return true;
            auto now = Backdrop(*shownNow);
            const std::string is = now ? now->Text() : "";
            const bool still = is == was;
            was = is;
            return still && !is.empty();
        });
        LiveFrames(4);
        engine::GameObject& window = *m.WindowObject(c.window);
        Shoot(fs::path(SCREENCHECK_REPORT_DIR) / ("fills_frame_" + std::string(info.name) + ".png"));

        const auto back = ExpectFillsItsFrame(window, std::string(info.name));
        ASSERT_TRUE(back);
        const float under = EmptyUnder(window, *back);
        std::cout << info.name << ": empty under the lowest piece " << under << " of " << back->height() << "\n";
        if (std::find(kFillDown.begin(), kFillDown.end(), c.window) != kFillDown.end()) {
            EXPECT_LE(under, back->height() * kEmptyUnder) << "empty under the lowest piece, in the backdrop " << back->Text() << "\n" << Words(window);
        }

        Close(c.window);
    }
}

// The event window, drawn in the frame itself, fills it too (at 0.5 it stood at 71 % of it across and
// down), and its tab captions read as tall as its other words, 13 px on the 800 x 480 screen, each whole
// inside its tab (they stood 11.9 px).
TEST_F(WindowsFillFrames, TheEventWindowFillsItsFrameAndItsTabsReadWhole) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    constexpr int kEvents = 73;
    const auto request = window_table::RequestFor(0x3800);
    ASSERT_TRUE(request && request->window == kEvents);
    m.OnMessage(0x3800, EnvelopeData(), -1);
    auto drawnAt = [&](engine::GameObject& root, const std::string& path) -> std::optional<Box> {
        auto found = root.transform()->Find(path);
        if (!found || !found->gameObject()->activeInHierarchy()) return std::nullopt;
        auto widget = found->gameObject()->GetComponent<UIWidget>();
        return widget ? DrawnBox(*UiCamera(), *widget) : std::nullopt;
    };
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kEvents);
        return window && window->activeInHierarchy() && drawnAt(*window, "Content/Tabs/Tab7/Text") && Backdrop(*window);
    })) << "the event window";
    LiveFrames(10);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "fills_frame_CommandTabWindow.png");
    engine::GameObject& window = *m.WindowObject(kEvents);

    ASSERT_TRUE(ExpectFillsItsFrame(window, "CommandTabWindow"));

    for (int i = 0; i < 8; ++i) {
        const std::string tab = "Content/Tabs/Tab" + std::to_string(i);
        const auto text = drawnAt(window, tab + "/Text");
        const auto face = drawnAt(window, tab + "/Sprite");
        ASSERT_TRUE(text && face) << tab << "\n" << Words(window);
        const std::string caption = window.transform()->Find(tab + "/Text")->gameObject()->GetComponent<UILabel>()->text();
        EXPECT_GE(text->height(), 13) << "\"" << caption << "\" at " << text->Text();
        EXPECT_TRUE(text->left >= face->left && text->right <= face->right && text->top >= face->top && text->bottom <= face->bottom)
            << "\"" << caption << "\" at " << text->Text() << " in its tab " << face->Text();
    }
}

// The page of the corner map's countdown, as a person opens it by pressing the countdown: drawn in the
// frame its opening lays out, it fills it as the other pages do (it drew 88 % of it across).
TEST_F(WindowsFillFrames, TheCountdownsPageFillsItsFrame) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    constexpr int kCellPage = 52;
    const engine::Ref<LittleMap> corner = CornerCountdown();
    ASSERT_TRUE(corner) << "the demo world's countdown on the corner map";
    Tap(*corner->CountdownBadgeB);
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kCellPage);
        return window && window->activeInHierarchy() && Backdrop(*window) && ShowsText(*window, "northern gate");
    })) << "the countdown's page";
    LiveFrames(4);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "fills_frame_CommandCellPage.png");
    engine::GameObject& window = *m.WindowObject(kCellPage);
    const auto back = ExpectFillsItsFrame(window, "CommandCellPage");
    ASSERT_TRUE(back);
    // Its texts, its goods and its button stand inside it.
    for (auto& widget : window.GetComponentsInChildren<UIWidget>()) {
        auto at = DrawnBox(*UiCamera(), *widget);
        if (!at || at->empty()) continue;
        EXPECT_TRUE(at->left >= back->left - 1 && at->right <= back->right + 1 && at->top >= back->top - 1 && at->bottom <= back->bottom + 1)
            << widget->gameObject()->name() << " at " << at->Text() << " inside the page " << back->Text();
    }
}

}  // namespace
}  // namespace screencheck::fillframes
