// Windows whose frames a person reads as one: the exchange window draws one border on the frame and
// keeps its art clear of the frame's close; the settings' Auto play page fills its frame and each
// caption stands clear of its control; the countdown's page keeps the close inside its frame and
// nothing of the display shows cut around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/screencheck/FramedWindows.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/LittleMap.h"

namespace screencheck::frames {
namespace {

class Frames : public MapScreenTest {
protected:
    void EnterTheMap() {
        MapScreenTest::EnterTheMap();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    }
    std::optional<Box> Drawn(UIWidget& widget) { return DrawnBox(*UiCamera(), widget); }
    // The widget at `path` under root where it draws; none where it does not.
    std::optional<Box> DrawnAt(engine::GameObject& root, const std::string& path) {
        auto found = root.transform()->Find(path);
        if (!found || !found->gameObject()->activeInHierarchy()) return std::nullopt;
        auto widget = found->gameObject()->GetComponent<UIWidget>();
        return widget ? Drawn(*widget) : std::nullopt;
    }
    // The frame's close where it draws.
    std::optional<Box> FrameClose() {
        MainUiManager& m = *scene.manager;
        if (!m.Frame || !m.Frame->Builder) return std::nullopt;
        return DrawnAt(*m.Frame->Builder->gameObject(), "Close");
    }
    Box FrameBox() {
        const e2e::ScreenBox b = e2e::FrameOnScreen(*scene.manager->Frame);
        return {b.left, b.top, b.right, b.bottom};
    }
    std::string Words(engine::GameObject& root) {
        std::string all;
        for (auto& label : root.GetComponentsInChildren<UILabel>())
            if (auto at = Drawn(*label); at && !label->text().empty()) all += "\"" + label->text() + "\" at " + at->Text() + "\n";
        return all;
    }
    static bool Meet(const Box& a, const Box& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }
    // How far apart two boxes stand (0 where they meet).
    static float Apart(const Box& a, const Box& b) {
        return std::max({0.f, a.left - b.right, b.left - a.right, a.top - b.bottom, b.top - a.bottom});
    }
    static std::string PathUnder(const engine::GameObject& o, const engine::GameObject& root) {
        std::string p;
        for (const engine::Transform* t = o.transform(); t && t != root.transform(); t = t->parent().get())
            p = t->gameObject()->name() + (p.empty() ? "" : "/" + p);
        return p;
    }
    void Shot(const std::string& name) { Shoot(fs::path(SCREENCHECK_REPORT_DIR) / (name + ".png")); }
};

// The exchange window, as the display's "Exchange" opens it: its body lies on the frame itself (it drew
// a second border 18 px inside the frame's), and nothing of its art draws under the frame's close (its
// right flower turned under it).
TEST_F(Frames, TheExchangeWindowDrawsOneFrameAndKeepsItsArtClearOfTheClose) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    constexpr int kExchange = 13;
    m.OnMessage(0x1702, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kExchange);
        return window && window->activeInHierarchy() && ShowsText(*UiCamera(), *window, "Exchange") && ShowsText(*UiCamera(), *window, "Price 10");
    })) << "the exchange window with its prices";
    LiveFrames(4);
    Shot("frames_ItemCommandGridWindow");
    engine::GameObject& window = *m.WindowObject(kExchange);
    const Box frame = FrameBox();
    const auto back = LargestFramedPicture(*UiCamera(), window);
    ASSERT_TRUE(back) << "the window's body";
    for (float gap : {back->left - frame.left, frame.right - back->right, back->top - frame.top, frame.bottom - back->bottom})
        EXPECT_LE(std::abs(gap), 3.f) << "the body " << back->Text() << " on the frame " << frame.Text();
    const auto close = FrameClose();
    ASSERT_TRUE(close) << "the frame's close";
    for (auto& sprite : window.GetComponentsInChildren<UISprite>()) {
        const auto at = Drawn(*sprite);
        if (!at || at->empty() || at->Text() == back->Text()) continue;
        EXPECT_GE(Apart(*at, *close), 4.f) << PathUnder(*sprite->gameObject(), window) << " at " << at->Text() << " by the close " << close->Text();
    }
}

// The settings' Auto play tab, pressed as a person presses it: its page reaches down its body as the
// other tabs do (70 px stood empty under its buttons, where the hidden buttons of the other tabs stand),
// and every caption stands clear of every box and field on the page ("Listed health items" ran into
// its check box).
TEST_F(Frames, TheAutoPlayPageFillsItsFrameAndItsCaptionsStandClearOfTheirControls) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    constexpr int kSettings = 11;
    m.OnMessage(0x0A00, EnvelopeData(), -1);
    engine::Ref<engine::GameObject> tab;
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kSettings);
        if (!window || !window->activeInHierarchy()) return false;
        for (auto& label : window->GetComponentsInChildren<UILabel>())
            if (label->text() == "Auto play" && Drawn(*label)) tab = engine::Ref<engine::GameObject>(label->transform()->parent()->gameObject());
        return static_cast<bool>(tab);
    })) << "the settings with their Auto play tab";
    Tap(*tab);
    ASSERT_TRUE(RunUntil([&] { return ShowsText(*UiCamera(), *m.WindowObject(kSettings), "Listed health items"); })) << "the Auto play page";
    LiveFrames(4);
    Shot("frames_SystemMenuWindow_autoplay");
    engine::GameObject& window = *m.WindowObject(kSettings);
    const auto back = LargestFramedPicture(*UiCamera(), window);
    ASSERT_TRUE(back);
    auto page = window.transform()->Find("Content/Pages/AutoPlay");
    ASSERT_TRUE(page);
    float lowest = back->top;
    std::vector<std::pair<std::string, Box>> captions, controls;
    for (auto& widget : page->gameObject()->GetComponentsInChildren<UIWidget>()) {
        const auto at = Drawn(*widget);
        if (!at || at->empty()) continue;
        lowest = std::max(lowest, at->bottom);
        const std::string path = PathUnder(*widget->gameObject(), *page->gameObject());
        auto label = widget->gameObject()->GetComponent<UILabel>();
        if (label && !label->text().empty())
            captions.push_back({"\"" + label->text() + "\" " + path, *at});
        else if (!label)
            controls.push_back({path, *at});
    }
    EXPECT_LE(back->bottom - lowest, back->height() * 0.1f) << "empty under the page's lowest piece, in the body " << back->Text();
    ASSERT_GE(captions.size(), 20u) << Words(window);
    for (const auto& [caption, at] : captions)
        for (const auto& [control, box] : controls) {
            if (Inside(at, box, 1)) continue;  // a button's or a field's own words
            EXPECT_GE(Apart(at, box), 3.f) << caption << " at " << at.Text() << " by " << control << " at " << box.Text();
        }
    for (size_t i = 0; i < captions.size(); ++i)
        for (size_t j = i + 1; j < captions.size(); ++j)
            EXPECT_FALSE(Meet(captions[i].second, captions[j].second)) << captions[i].first << " and " << captions[j].first;
}

// The countdown's page, as a person opens it by pressing the corner map's countdown: the frame's close
// stands inside the page's frame (it stood at the screen's top right corner, over the corner map), and
// nothing of the display draws beside the page (the task panel, the bars and the corner map showed cut
// around it).
TEST_F(Frames, TheCountdownsPageKeepsItsCloseInsideAndNothingOfTheDisplayCutAroundIt) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    constexpr int kCellPage = 52;
    const engine::Ref<LittleMap> corner = CornerCountdown();
    ASSERT_TRUE(corner) << "the demo world's countdown on the corner map";
    Tap(*corner->CountdownBadgeB);
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kCellPage);
        return window && window->activeInHierarchy() && ShowsText(*UiCamera(), *window, "northern gate");
    })) << "the countdown's page";
    LiveFrames(4);
    Shot("frames_CommandCellPage");
    const Box frame = FrameBox();
    const auto close = FrameClose();
    ASSERT_TRUE(close) << "the frame's close";
    EXPECT_TRUE(Inside(*close, frame, 1)) << "the close " << close->Text() << " inside the page's frame " << frame.Text();
    // What is drawn on top across the screen: nowhere a piece of the display.
    const std::vector<DrawnWidget> all = AllDrawn();
    std::string shows;
    for (float x = 2; x < 800; x += 6)
        for (float y = 2; y < 480; y += 6) {
            const std::string top = TopAt(all, x, y);
            for (const char* piece : {"/UI Root/TaskSidePanel(Clone)", "/UI Root/HudPieces", "/UI Root/LittleMap(Clone)"})
                if (top.rfind(piece, 0) == 0 && shows.size() < 2000)
                    shows += std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + ": " + top + "\n";
        }
    EXPECT_EQ(shows, "") << "the display beside the page " << frame.Text();
}

// The shop's list, as a shop link's request opens it: its frame lines are its one border, and its face
// under them draws none of its own (a second border ran 5 px inside them on every side).
TEST_F(Frames, TheShopsListDrawsOneBorder) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    constexpr int kShop = 9;
    ASSERT_TRUE(GameGlobals::Session.Get());
    GameGlobals::Session.Get()->SendViewCharacterRequest(0, 0);
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kShop);
        return window && window->activeInHierarchy() && ShowsText(*UiCamera(), *window, "Ruby");
    })) << "the shop's list";
    LiveFrames(4);
    Shot("frames_CostActionWindow");
    engine::GameObject& window = *m.WindowObject(kShop);
    auto lines = window.transform()->Find("Content/FrameB");
    ASSERT_TRUE(lines);
    std::optional<Box> outline;
    for (auto& piece : lines->gameObject()->GetComponentsInChildren<UISprite>())
        if (const auto at = Drawn(*piece); at && !at->empty())
            outline = outline ? Box{std::min(outline->left, at->left), std::min(outline->top, at->top), std::max(outline->right, at->right),
                                    std::max(outline->bottom, at->bottom)}
                              : *at;
    ASSERT_TRUE(outline) << "the shop's frame lines";
    for (auto& sprite : window.GetComponentsInChildren<UISprite>()) {
        if (sprite->type() != UISprite::Type::Sliced) continue;
        const auto at = Drawn(*sprite);
        if (!at || at->width() < outline->width() * 0.9f || at->height() < outline->height() * 0.9f) continue;
        EXPECT_EQ(sprite->spriteName(), WindowFrame::BackdropSprite)
            << PathUnder(*sprite->gameObject(), window) << " at " << at->Text() << " draws a border inside the frame lines " << outline->Text();
    }
}

// Windows whose corner close a person finds on the window: drawn on top and standing on the window's
// body (it stood beside the tabbed guide's body and straddled the character window's border; the star
// reading, whose frame stays hidden, had none but its "Close" at the bottom), the body inside the frame
// (the timed events' body stood 68 px past it on each side), and a press on the close puts the window
// away with nothing else coming up in its place.
struct FramedWindow {
    const char* name;
    int window;
    int32_t kind;
    const char* words;
    const char* ownClose = nullptr;  // the window's own close, where its frame's does not show
    // The window that the kind opens and from which a press on `entry` opens this one: the close goes
    // back to it.
    int from = 0;
    const char* entry = nullptr;
};
const FramedWindow kFramedWindows[] = {
    {"CharacterWindow", 1, 0x0300, "Total power"},
    {"ParameterTextPanel", 39, 0x1022, "Star Reading", "CornerClose"},
    {"TabbedInfoPanel", 69, 0x1045, "First steps", nullptr, 67, "Content/Grids/Shops/F1047"},
    {"TimedEventListWindow", 45, 0x3900, "Wolf Hunt"},
};

TEST_F(Frames, EachWindowsCloseStandsOnItsBodyOnTopAndPutsItAway) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    // The windows shown; not the banners and notices past them, which come by the server's clock.
    const auto shown = [&] {
        std::vector<int> ids;
        for (int id = 1; id < window_ids::ValuePrompt; ++id)
            if (auto w = m.WindowObject(id); w && w->activeInHierarchy()) ids.push_back(id);
        return ids;
    };
    for (const FramedWindow& c : kFramedWindows) {
        SCOPED_TRACE(c.name);
        std::vector<int> before = shown();
        m.OnMessage(c.kind, EnvelopeData(), -1);
        if (c.from) {
            engine::Ref<engine::GameObject> entry;
            ASSERT_TRUE(RunUntil([&] {
                auto from = m.WindowObject(c.from);
                auto found = from && from->activeInHierarchy() ? from->transform()->Find(c.entry) : nullptr;
                if (found && found->gameObject()->activeInHierarchy()) entry = engine::Ref<engine::GameObject>(found->gameObject());
                return entry && LargestFramedPicture(*UiCamera(), *from);
            })) << "the entry " << c.entry << " of window " << c.from;
            LiveFrames(10);
            Tap(*entry);
            before.push_back(c.from);
            std::sort(before.begin(), before.end());
        }
        ASSERT_TRUE(RunUntil([&] {
            auto window = m.WindowObject(c.window);
            return window && window->activeInHierarchy() && ShowsText(*UiCamera(), *window, c.words);
        })) << "the window with \"" << c.words << "\"";
        LiveFrames(10);
        Shot(std::string("frames_close_") + c.name);
        engine::GameObject& window = *m.WindowObject(c.window);
        const auto close = c.ownClose ? DrawnAt(window, std::string(c.ownClose) + "/Bg") : FrameClose();
        ASSERT_TRUE(close) << "the close";
        // The window's own face, or the frame where the window lays none of its own.
        auto body = LargestFramedPicture(*UiCamera(), window);
        if (!body || body->width() * body->height() < 800.f * 480.f / 4) body = FrameBox();
        EXPECT_TRUE(Inside(*close, *body, 1)) << "the close " << close->Text() << " on the body " << body->Text();
        // A frame smaller than the screen holds its window (a full-screen one lays the backdrop over all).
        if (!m.Frame->FullScreen() && LargestFramedPicture(*UiCamera(), *m.Frame->Builder->gameObject())) {
            EXPECT_TRUE(Inside(*body, FrameBox(), 3)) << "the body " << body->Text() << " inside the frame " << FrameBox().Text();
        }
        engine::GameObject& closeObject =
            *(c.ownClose ? window.transform()->Find(c.ownClose) : m.Frame->Builder->transform()->Find("Close"))->gameObject();
        std::string closePath;
        for (const engine::Transform* t = closeObject.transform(); t; t = t->parent().get()) closePath = "/" + t->gameObject()->name() + closePath;
        const std::string top = TopAt(AllDrawn(), (close->left + close->right) / 2, (close->top + close->bottom) / 2);
        EXPECT_EQ(top.rfind(closePath, 0), 0u) << "drawn over the close " << closePath << ": " << top;
        Tap(closeObject);
        EXPECT_TRUE(RunUntil([&] {
            auto w = m.WindowObject(c.window);
            return !w || !w->activeInHierarchy();
        })) << "the close put the window away";
        LiveFrames(10);
        EXPECT_EQ(shown(), before) << "the windows shown before it opened, and only those";
        CloseWindow(c.window);
        if (c.from) CloseWindow(c.from);
    }
}

}  // namespace
}  // namespace screencheck::frames
