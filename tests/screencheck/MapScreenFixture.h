#pragma once
// The client's scene as the executable builds it, against the local peer's demo world: logged in by the
// road a person takes (the SDK's login view, a server picked, a role entered) and on the map with its
// heads-up display, an 800 x 480 screen and the offscreen capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"

namespace screencheck {

namespace fs = std::filesystem;

// The demo world's pushes timed nine seconds and more after entry (the new-function guide, the gold
// and its toast, the countdown banner) wait for a test's release: by the clock they came before the map
// screen was looked at only on a busy machine, over whatever was being looked at.
class MapScreenTest : public e2e::SceneOnPeer {
protected:
    MapScreenTest() : SceneOnPeer({.scenario = e2e::DemoWorldHolding([](int64_t delayMs) { return delayMs >= 9000; })}) {}

    // The start scene's notice board comes up over the list; a person closes it first. On a busy machine
    // it may come late, so the server is tapped again once it is closed.
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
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
