#pragma once
// The client's scene as the executable builds it, against the local peer's demo world: logged in by the
// road a person takes (the SDK's login view, a server picked, a role entered) and on the map with its
// heads-up display, an 800 x 480 screen and the offscreen capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"
#include "windows/littlemap/LittleMap.h"

namespace screencheck {

namespace fs = std::filesystem;

// The demo world's pushes timed nine seconds and more after entry (the new-function guide, the gold
// and its toast, the countdown banner) wait for a test's release: by the clock they came before the map
// screen was looked at only on a busy machine, over whatever was being looked at.
// A widget the interface camera draws: its path from the scene's root, its box on the screen and its
// place in the draw order.
struct DrawnWidget {
    std::string path;
    Box box;
    UIPanel::DrawPlace place;
};

class MapScreenTest : public e2e::SceneOnPeer {
protected:
    // Every widget the interface camera draws now.
    std::vector<DrawnWidget> AllDrawn() {
        std::vector<DrawnWidget> out;
        for (auto& w : engine::GameObject::FindObjectsOfType<UIWidget>()) {
            if (!w->gameObject()->activeInHierarchy()) continue;
            auto box = DrawnBox(*UiCamera(), *w);
            if (!box || box->empty()) continue;
            std::string path;
            for (const engine::Transform* t = w->transform(); t; t = t->parent().get()) path = "/" + t->gameObject()->name() + path;
            out.push_back({path, *box, UIPanel::PlaceOf(*w->gameObject(), UiCamera())});
        }
        return out;
    }
    // The path of what is drawn on top at the point (pixels from the top left), empty where nothing is.
    static std::string TopAt(const std::vector<DrawnWidget>& all, float x, float y) {
        const DrawnWidget* top = nullptr;
        for (const DrawnWidget& d : all)
            if (d.box.left <= x && x <= d.box.right && d.box.top <= y && y <= d.box.bottom && (!top || UIPanel::DrawnOver(d.place, top->place)))
                top = &d;
        return top ? top->path : std::string();
    }
    MapScreenTest() : SceneOnPeer({.scenario = e2e::DemoWorldHolding([](int64_t delayMs) { return delayMs >= 9000; })}) {}

    // The start scene's notice board comes up over the list; a person closes it first. On a busy machine
    // it may come late, so the server is tapped again once it is closed.
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
    }
    // The improvement window, as its bar button posts it, on the tab captioned `caption` ("Options",
    // "Commands"), pressed as a person presses it once the tab's caption is drawn.
    void OpenTheImprovementTab(const std::string& caption) {
        MainUiManager& m = *scene.manager;
        m.OnMessage(0x0700, EnvelopeData(), 0);
        engine::Ref<engine::GameObject> tab;
        ASSERT_TRUE(RunUntil([&] {
            auto host = m.WindowObject(6);
            if (!host) return false;
            for (auto& label : host->GetComponentsInChildren<UILabel>())
                if (label->text() == caption && DrawnBox(*UiCamera(), *label)) tab = engine::Ref<engine::GameObject>(label->transform()->parent()->gameObject());
            return static_cast<bool>(tab);
        })) << "the improvement window's " << caption << " tab";
        Tap(*tab);
    }
    // The window put away and gone, so that the next one opens on the bare map.
    void CloseWindow(int id) {
        MainUiManager& m = *scene.manager;
        m.CloseCurrentWindow(true);
        m.DestroyWindow(id, false);
        if (m.WindowExists(id)) engine::Object::Destroy(m.WindowObject(id));
        LiveFrames(2);
    }
    // The corner map once it shows its second countdown (the demo world's ten minutes) with its time;
    // none when it never does.
    engine::Ref<LittleMap> CornerCountdown() {
        engine::Ref<LittleMap> corner;
        const bool shown = RunUntil([&] {
            auto found = engine::GameObject::FindObjectsOfType<LittleMap>();
            corner = found.empty() ? engine::Ref<LittleMap>() : found[0];
            return corner && corner->CountdownBadgeB && corner->CountdownBadgeB->activeInHierarchy() && corner->CountdownLabelB &&
                   !corner->CountdownLabelB->text().empty();
        });
        return shown ? corner : engine::Ref<LittleMap>();
    }
    // The drawn texts under an object, one a line.
    std::string DrawnTexts(engine::GameObject& root) {
        std::string all;
        for (auto& label : root.GetComponentsInChildren<UILabel>())
            if (!label->text().empty() && DrawnBox(*UiCamera(), *label)) all += label->text() + "\n";
        return all;
    }
};

// WCAG's contrast of two colours (channels 0..1): 1 for the same, 21 for black on white.
inline double Luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
inline double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace screencheck
