#pragma once
// One widget's quads for a frame, in the widget's own unit space until the panel moves them.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"

struct UIQuad {
    // Lower-left, lower-right, upper-right, upper-left.
    engine::Vector3 corners[4];
    engine::Rect uv{0, 0, 1, 1};
    engine::Color color = engine::Color::white();
};

using UIGeometry = std::vector<UIQuad>;

// An axis-aligned quad from x0..x1, y0..y1 (y0 below y1).
inline UIQuad MakeUIQuad(float x0, float y0, float x1, float y1, const engine::Rect& uv, engine::Color color) {
    UIQuad q;
    q.corners[0] = {x0, y0, 0};
    q.corners[1] = {x1, y0, 0};
    q.corners[2] = {x1, y1, 0};
    q.corners[3] = {x0, y1, 0};
    q.uv = uv;
    q.color = color;
    return q;
}
