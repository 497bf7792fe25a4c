#pragma once
// Small readings of the boxes the person's eyes give back, for the suites that measure where texts and
// controls stand. Included by the suites that use them (not by RoadSteps.h), so that a suite with its own
// helpers of these names keeps them.
#include <string>
#include <string_view>

#include <algorithm>

#include "tests/support/e2e/PersonDriver.h"
#include "ui/WindowFrame.h"

namespace e2e {

// Whether two boxes share some area (touching edges do not).
inline bool Meet(const ScreenBox& a, const ScreenBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// "(left,top)-(right,bottom)" in whole pixels, for a failure message.
inline std::string Text(const ScreenBox& b) {
    return "(" + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.top)) + ")-(" +
           std::to_string(static_cast<int>(b.right)) + "," + std::to_string(static_cast<int>(b.bottom)) + ")";
}

// The box of a text's words.
inline ScreenBox BoxOf(const ScreenText& t) {
    return {t.centre.x - t.width / 2, t.centre.y - t.height / 2, t.centre.x + t.width / 2, t.centre.y + t.height / 2};
}

// Whether an object path ends with `tail` ("Content/Balance0/Value").
inline bool Ends(std::string_view path, std::string_view tail) { return path.ends_with(tail); }

// The full object path of the window named `name` ("StringRequestWindow(Clone)"), read off one of its
// labels.
inline std::string WindowOf(const ScreenText& label, std::string_view name) {
    return label.path.substr(0, label.path.find(name) + name.size());
}

// The shared frame's area on the screen as the window's opening laid it out (pixels from the top left,
// cut to the screen): the full-size windows draw their contents at the frame's scale about the middle.
inline ScreenBox FrameOnScreen(const WindowFrame& frame, float screenWidth = 800, float screenHeight = 480) {
    constexpr float scale = WindowFrame::LayoutScale;
    const float cx = screenWidth / 2 + frame.CentreX * scale, cy = screenHeight / 2 - frame.CentreY * scale;
    const float halfWidth = static_cast<float>(frame.Width) * scale / 2, halfHeight = static_cast<float>(frame.Height) * scale / 2;
    return {std::max(0.f, cx - halfWidth), std::max(0.f, cy - halfHeight), std::min(screenWidth, cx + halfWidth),
            std::min(screenHeight, cy + halfHeight)};
}

}  // namespace e2e
