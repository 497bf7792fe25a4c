/*
 * Fits a logical screen into a drawable at the largest scale that keeps its aspect, and maps
 * window points back through that same rectangle, so both directions agree.
 */
#include "platform/render/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace render {

IntRect Letterbox(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {};
    // The tighter axis decides: an 800x480 screen in a 1000x480 drawable gives min(1.25, 1) = 1,
    // hence the box {100, 0, 800, 480}.
    const double scale = std::min(static_cast<double>(drawableWidth) / logicalWidth,
                                  static_cast<double>(drawableHeight) / logicalHeight);
    // At least one pixel, since a thin drawable could round a side to zero and WindowToLogical
    // divides by both.
    const int w = std::max(1, static_cast<int>(std::lround(logicalWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(logicalHeight * scale)));
    return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

Vec2 WindowToLogical(float x, float y, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                     int logicalWidth, int logicalHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const IntRect box = Letterbox(drawableWidth, drawableHeight, logicalWidth, logicalHeight);
    if (box.width <= 0 || box.height <= 0) return {};
    const float px = x * static_cast<float>(drawableWidth) / windowWidth;
    // Flip to a lower-left origin in drawable pixels.
    const float py = drawableHeight - y * static_cast<float>(drawableHeight) / windowHeight;
    const float lx = (px - box.x) * logicalWidth / box.width;
    const float ly = (py - box.y) * logicalHeight / box.height;
    return {std::clamp(lx, 0.0f, static_cast<float>(logicalWidth)), std::clamp(ly, 0.0f, static_cast<float>(logicalHeight))};
}

}  // namespace render
