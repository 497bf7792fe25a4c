#pragma once

#include <optional>
#include <vector>

#include "tween/TweenTypes.h"

// A uniform Catmull-Rom curve through control points; a control array of n entries has n - 3 sections.
class TweenRouteSpline {
public:
    TweenRouteSpline() = default;
    explicit TweenRouteSpline(std::vector<Vector3> points) : Points(std::move(points)) {}

    // The point at fraction t of the curve (by section count). t is clamped to [0, 1]; short arrays answer
    // their first real point, an empty one the origin.
    Vector3 PointAt(float t) const;

    std::vector<Vector3> Points;
};

namespace TweenRoute {
// Control points of a plain route: the points with mirrored phantom ends and the closed-route wrap.
// No points gives none; one point gives a degenerate curve that stays on it.
std::vector<Vector3> ControlPoints(const std::vector<Vector3>& route);

// Control points of a route tween: when `from` is given (the object stands away from the route and may
// approach it), it becomes the first real point. The route must hold at least two points.
std::vector<Vector3> TweenControlPoints(const std::vector<Vector3>& route, std::optional<Vector3> from);

Vector3 PointAt(const std::vector<Vector3>& controlPoints, float t);

// Length measure: 20 samples per given point along the plain route's curve.
float Length(const std::vector<Vector3>& route);
}  // namespace TweenRoute
