// The screen's edges beside a full-screen window, as a person meets them on the demo world's map: a
// window whose frame is as wide as the screen covers it edge to edge, so that nothing of the heads-up
// display or the map shows in the columns at its left and right edges, and a press there reaches
// nothing behind the window (its frame drew about 778 of the 800 pixels, and the display's buttons
// beside it took the presses).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "scene/PlayerActor.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/FramedWindows.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace screencheck::edges {
namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 480;
constexpr uint16_t kWalkStep = 0x34C5;
// The columns a person presses at and the ones read off the picture, at each edge.
constexpr float kLeftPress = 2, kRightPress = 797;
constexpr int kEdgeColumns = 6;
// The gold of a window's border in the placeholder art.
constexpr render::Color32 kBorderGold{214, 178, 96, 255};

bool Under(const engine::GameObject& o, const engine::GameObject& root) {
    for (const engine::Transform* t = o.transform(); t; t = t->parent().get())
        if (t->gameObject() == &root) return true;
    return false;
}
std::string PathOf(const engine::GameObject& o) {
    std::string p;
    for (const engine::Transform* t = o.transform(); t; t = t->parent().get()) p = "/" + t->gameObject()->name() + p;
    return p;
}

// A full-screen window as its road opens it: the local event the display posts, and a text it shows
// once the demo world's data has come.
struct Case {
    int window;
    int32_t kind;
    const char* shows;
};
const Case kCases[] = {
    {22, 0x1010, "Ruby"}, {21, 0x1012, "Ruby"}, {23, 0x1018, "Daily picks"}, {24, 0x1016, "Ruby"},
    {70, 0x3510, "Halls"},  {76, 0x3519, "Ten gems a day"},
};

class ScreenEdges : public MapScreenTest {
protected:
    bool ShowsText(engine::GameObject& window, const std::string& text) { return screencheck::ShowsText(*UiCamera(), window, text); }
    void Close(int id) {
        CloseWindow(id);
        EXPECT_TRUE(RunUntil([&] { return !scene.manager->WindowExists(id); })) << "the window goes";
    }
    // What the window is, on the screen: its own object and the frame it stands in.
    bool Ours(const engine::GameObject& o, engine::GameObject& window) {
        MainUiManager& m = *scene.manager;
        return Under(o, window) || (m.Frame && Under(o, *m.Frame->gameObject()));
    }
    // The edge points (pixels from the top left) where the kit's press goes to something else than
    // the window and its frame, or to the map; one line each.
    std::string PressesOffAtTheEdges(engine::GameObject& window) {
        std::string off;
        for (float x : {kLeftPress, kRightPress})
            for (float y = 3; y < kScreenHeight - 2; y += 8) {
                const engine::Vector2 at{x, kScreenHeight - y};
                const std::string where = " at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "\n";
                UICamera::Hit hit;
                if (UICamera::Raycast(at, hit)) {
                    if (hit.object && !Ours(*hit.object, window)) off += PathOf(*hit.object) + where;
                } else if (!UICamera::IsOverInterface(at)) {
                    off += "the map" + where;
                }
            }
        return off;
    }
    // The frame's pixels with everything drawn outside `keep` taken away (the map's camera too), or with
    // `keep` taken away instead.
    std::vector<render::Color32> Read(engine::GameObject& window, bool keep) {
        Step(0);
        std::vector<std::pair<engine::Ref<UIWidget>, float>> hidden;
        for (auto& w : engine::GameObject::FindObjectsOfType<UIWidget>())
            if (w->gameObject()->activeInHierarchy() && Ours(*w->gameObject(), window) != keep) {
                hidden.emplace_back(w, w->alpha());
                w->SetAlpha(0);
            }
        engine::Camera* map = engine::Camera::main();
        const bool mapOn = map && map->enabled();
        if (keep && mapOn) map->SetEnabled(false);
        Step(0);
        std::vector<render::Color32> pixels = capture->Read();
        if (keep && mapOn) map->SetEnabled(true);
        for (auto& [w, alpha] : hidden)
            if (w) w->SetAlpha(alpha);
        Step(0);
        return pixels;
    }
    // The window's own frame: the largest framed picture it draws.
    std::optional<Box> OwnFrame(engine::GameObject& window) { return LargestFramedPicture(*UiCamera(), window); }
    // The points of the picture outside the window's own frame where a border's gold shows that none of
    // the window's other pieces draws (a second frame's): one line each, at most a few.
    std::string SecondBorder(engine::GameObject& window, const Box& own, const std::vector<render::Color32>& pixels) {
        MainUiManager& m = *scene.manager;
        std::vector<Box> pieces;
        for (auto& w : engine::GameObject::FindObjectsOfType<UIWidget>()) {
            if (!w->gameObject()->activeInHierarchy() || !Ours(*w->gameObject(), window)) continue;
            if (m.Frame && m.Frame->Backdrop && w->gameObject() == m.Frame->Backdrop->gameObject()) continue;
            if (auto box = DrawnBox(*UiCamera(), *w); box && !box->empty()) pieces.push_back(*box);
        }
        std::string found;
        int count = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                if (cx >= own.left && cx <= own.right && cy >= own.top && cy <= own.bottom) continue;
                const render::Color32& p = pixels[static_cast<size_t>(kScreenHeight - 1 - y) * kScreenWidth + static_cast<size_t>(x)];
                if (!Same(p, kBorderGold)) continue;
                if (std::any_of(pieces.begin(), pieces.end(), [&](const Box& b) { return cx >= b.left && cx <= b.right && cy >= b.top && cy <= b.bottom; }))
                    continue;
                if (++count <= 8) found += "gold at " + std::to_string(x) + "," + std::to_string(y) + "\n";
            }
        if (count > 8) found += "and " + std::to_string(count - 8) + " more\n";
        return found;
    }
    static bool Same(const render::Color32& a, const render::Color32& b) {
        return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
    }
};

// Each full-screen window over the map: a press at either edge of the screen, from its top to its
// bottom, lands on the window (the kit's press goes to nothing else, and a real press there walks no
// hero, asks the server nothing and leaves the window up), and the edge columns of the picture are
// the window's: they stay as they are when the display and the map are taken away, and change when
// the window is.
TEST_F(ScreenEdges, AFullScreenWindowCoversTheScreensEdges) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    for (const Case& c : kCases) {
        const WindowInfo& info = Window(c.window);
        SCOPED_TRACE(std::string(info.name));
        const auto request = window_table::RequestFor(c.kind);
        ASSERT_TRUE(request && request->window == c.window) << "the request " << c.kind;
        ASSERT_TRUE(WindowFrame::FullScreen(request->layout)) << "a frame " << request->layout.width << " wide";
        m.OnMessage(c.kind, EnvelopeData(), -1);
        const bool shown = RunUntil([&] {
            auto object = m.WindowObject(c.window);
            return object && object->activeInHierarchy() && ShowsText(*object, c.shows);
        });
        EXPECT_TRUE(shown) << "the window shows \"" << c.shows << "\"";
        if (!shown) {
            Close(c.window);
            continue;
        }
        LiveFrames(10);
        engine::GameObject& window = *m.WindowObject(c.window);
        Shoot(fs::path(SCREENCHECK_REPORT_DIR) / ("edges_" + std::string(info.name) + ".png"));

        EXPECT_EQ(PressesOffAtTheEdges(window), "") << "where a press at the screen's edges goes instead of the window";

        // A person's presses there, once what the window's opening asked of the server has gone out.
        constexpr uint16_t kHeartbeat = 0x3B10;
        // The session asks this by its own clock when a pending value of the demo world falls due.
        constexpr uint16_t kPendingScan = 0x3280;
        const auto byThePerson = [&](uint16_t opcode) { return opcode != kHeartbeat && opcode != kPendingScan; };
        const auto asked = [&] {
            size_t n = 0;
            for (const auto& r : game.Requests()) n += byThePerson(r.opcode);
            return n;
        };
        size_t was = asked();
        int quiet = 0;
        RunUntil([&] {
            const size_t now = asked();
            quiet = now == was ? quiet + 1 : 0;
            was = now;
            return quiet >= 20;
        });
        const size_t before = asked();
        const size_t steps = game.CountRequests(kWalkStep);
        for (float x : {kLeftPress, kRightPress})
            for (float y : {40.f, 240.f, 440.f}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
                PressAt({x, kScreenHeight - y});
                LiveFrames(4);
                EXPECT_TRUE(m.WindowObject(c.window) && m.WindowObject(c.window)->activeInHierarchy()) << "the window stays up";
                EXPECT_EQ(m.CurrentWindowId, c.window) << "no other window";
            }
        EXPECT_EQ(game.CountRequests(kWalkStep), steps) << "the hero does not walk";
        EXPECT_FALSE(hero->Moving) << "the hero does not walk";
        std::string newRequests;
        const auto requests = game.Requests();
        for (size_t i = 0; i < requests.size(); ++i)
            if (byThePerson(requests[i].opcode)) newRequests += " " + requests[i].operation;
        EXPECT_EQ(asked(), before) << "nothing is asked of the server; all asked:" << newRequests;
        if (!m.WindowObject(c.window)) continue;

        // The picture's edge columns.
        if (capture && capture->Ready()) {
            const std::vector<render::Color32> all = Read(window, true), none = Read(window, false);
            Step(0);
            const std::vector<render::Color32> now = capture->Read();
            ASSERT_EQ(now.size(), static_cast<size_t>(kScreenWidth * kScreenHeight));
            ASSERT_EQ(all.size(), now.size());
            ASSERT_EQ(none.size(), now.size());
            size_t others = 0, ownless = 0, read = 0;
            for (int y = 0; y < kScreenHeight; ++y)
                for (int i = 0; i < 2 * kEdgeColumns; ++i) {
                    const int x = i < kEdgeColumns ? i : kScreenWidth - 2 * kEdgeColumns + i;
                    const size_t at = static_cast<size_t>(kScreenHeight - 1 - y) * kScreenWidth + static_cast<size_t>(x);
                    ++read;
                    if (!Same(now[at], all[at])) ++others;  // something else draws there
                    if (Same(now[at], none[at])) ++ownless;  // the window does not
                }
            std::cout << info.name << ": of " << read << " edge pixels, " << others << " change without the rest, " << ownless
                      << " stay without the window\n";
            EXPECT_EQ(others, 0u) << "edge pixels drawn by the display or the map";
            // Where the window's picture has about the colour of what lies behind it a pixel reads the same.
            EXPECT_LT(ownless, read / 4) << "edge pixels the window does not draw";
            // One frame: outside the window's own no second border shows (the backdrop's corners did).
            const auto own = OwnFrame(window);
            ASSERT_TRUE(own) << "the window's frame";
            EXPECT_EQ(SecondBorder(window, *own, now), "") << "a border outside the window's frame " << own->Text();
        }
        Close(c.window);
        EXPECT_TRUE(RunUntil([&] { return !m.Frame->Backdrop || !m.Frame->Backdrop->gameObject()->activeInHierarchy(); }))
            << "the backdrop goes with the window";
    }
}

// Once the window is put away, its backdrop goes with it: no press at the screen's edges lands on the
// frame any more, and what the display shows there takes them as before.
TEST_F(ScreenEdges, ThePutAwayWindowLeavesTheEdgesToTheDisplay) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    ASSERT_TRUE(m.Frame && m.Frame->Backdrop);
    // The edge points whose press lands on the frame.
    auto onTheFrame = [&] {
        std::string out;
        for (float x : {kLeftPress, kRightPress})
            for (float y = 3; y < kScreenHeight - 2; y += 8) {
                UICamera::Hit hit;
                if (UICamera::Raycast({x, kScreenHeight - y}, hit) && hit.object && Under(*hit.object, *m.Frame->gameObject()))
                    out += PathOf(*hit.object) + " at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "\n";
            }
        return out;
    };
    m.OnMessage(0x1010, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] {
        auto object = m.WindowObject(22);
        return object && object->activeInHierarchy() && ShowsText(*object, "Ruby");
    })) << "the first category page";
    LiveFrames(4);
    EXPECT_TRUE(m.Frame->Backdrop->gameObject()->activeInHierarchy()) << "the screen-wide backdrop under the window";
    EXPECT_NE(onTheFrame(), "") << "the backdrop takes the presses at the edges";
    m.CloseCurrentWindow(true);
    ASSERT_TRUE(RunUntil([&] { return !m.WindowExists(22) || !m.WindowObject(22)->activeInHierarchy(); })) << "the page goes";
    LiveFrames(4);
    EXPECT_FALSE(m.Frame->Backdrop->gameObject()->activeInHierarchy()) << "the backdrop goes with it";
    EXPECT_EQ(onTheFrame(), "") << "presses at the edges that still land on the frame";
    // The corner map's travel button at the right edge takes its press again.
    UICamera::Hit hit;
    ASSERT_TRUE(UICamera::Raycast({kRightPress, kScreenHeight - 75}, hit) && hit.object);
    EXPECT_NE(PathOf(*hit.object).find("LittleMap"), std::string::npos) << PathOf(*hit.object);
}

}  // namespace
}  // namespace screencheck::edges
