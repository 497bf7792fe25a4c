/*
 * Holds rectangle arithmetic with half-open edges: the minimum edges belong to the rectangle and
 * the maximum edges do not.
 */
#pragma once

#include "platform/engine/Vector2.h"

namespace engine {

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // With x = 0 and width = 10, a point at 0 is inside and one at 10 is outside, so neighbours
    // never share a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons mean that spans 0 to 10 and 10 to 20 only touch.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace engine
