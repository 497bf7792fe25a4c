#pragma once
// The logical screen scaled into a window keeping its aspect, centred, with bars on the sides that
// have room to spare.
#include "platform/render/backend/RenderTypes.h"

namespace render {

// The rectangle of the drawable (lower-left origin pixels) that shows the logical screen.
IntRect Letterbox(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight);

// A window point (window coordinates, top-left origin) as a logical-screen point (lower-left
// origin). windowWidth/Height are the window's size in the same units as the point; the drawable may
// be larger on high-density displays. Points on the bars clamp to the logical screen's edge.
Vec2 WindowToLogical(float x, float y, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                     int logicalWidth, int logicalHeight);

}  // namespace render
