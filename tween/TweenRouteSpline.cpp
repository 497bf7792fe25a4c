/*
 * Turns route points into a smooth curve and samples it. ControlPoints and TweenControlPoints pad
 * the route with a phantom point at each end, and PointAt blends four neighbouring entries of that
 * array into a position. Length takes the plain route, pads it itself and adds up the distances
 * between samples.
 */
#include "tween/TweenRouteSpline.h"

#include <algorithm>
#include <cmath>

#include "tween/TweenVectors.h"

namespace {
// Needs at least four entries, with the real points already in c[1] to c[n - 2]. Mirroring x
// values 0 and 1 at the start gives a phantom at -1.
void AddPhantomEnds(std::vector<Vector3>& c) {
    const size_t n = c.size();
    c[0] = c[1] + (c[1] - c[2]);
    c[n - 1] = c[n - 2] + (c[n - 2] - c[n - 3]);
    // A closed route: wrap the phantoms so the curve passes smoothly through the joining point.
    if (TweenVectors::Same(c[1], c[n - 2])) {
        c[0] = c[n - 3];
        c[n - 1] = c[2];
    }
}
}  // namespace

Vector3 TweenRouteSpline::PointAt(float t) const {
    return TweenRoute::PointAt(Points, t);
}

namespace TweenRoute {

std::vector<Vector3> ControlPoints(const std::vector<Vector3>& route) {
    if (route.empty()) return {};
    // Four equal points make one section whose powers of u cancel out, so every t gives the point.
    if (route.size() == 1) return std::vector<Vector3>(4, route[0]);
    std::vector<Vector3> c(route.size() + 2);
    std::copy(route.begin(), route.end(), c.begin() + 1);
    AddPhantomEnds(c);
    return c;
}

std::vector<Vector3> TweenControlPoints(const std::vector<Vector3>& route, std::optional<Vector3> from) {
    // With fewer than two points, `from` is ignored.
    if (route.size() < 2) return ControlPoints(route);
    // Index of the first route point; `from` takes index 1 when given. Two points plus `from` make
    // five entries, phantoms included.
    const size_t offset = from ? 2 : 1;
    std::vector<Vector3> c(route.size() + offset + 1);
    if (from) c[1] = *from;
    std::copy(route.begin(), route.end(), c.begin() + static_cast<std::ptrdiff_t>(offset));
    AddPhantomEnds(c);
    return c;
}

Vector3 PointAt(const std::vector<Vector3>& c, float t) {
    if (c.empty()) return {};
    if (c.size() < 4) return c[std::min<size_t>(1, c.size() - 1)];
    if (!(t >= 0.0f)) t = 0.0f;  // also catches NaN
    if (t > 1.0f) t = 1.0f;
    const int sections = static_cast<int>(c.size()) - 3;
    // At t = 1 the floor equals the section count, so k is held to the last section and u becomes
    // 1: five control points give k = 1 and the result c[3].
    const int k = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(k);
    const Vector3& a = c[static_cast<size_t>(k)];
    const Vector3& b = c[static_cast<size_t>(k) + 1];
    const Vector3& cc = c[static_cast<size_t>(k) + 2];
    const Vector3& d = c[static_cast<size_t>(k) + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * cc + d) * (u * u * u) +
                   (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) + (-a + cc) * u + 2.0f * b);
}

float Length(const std::vector<Vector3>& route) {
    if (route.size() < 2) return 0.0f;
    const std::vector<Vector3> c = ControlPoints(route);
    const int samples = static_cast<int>(route.size()) * 20;
    Vector3 previous = PointAt(c, 0.0f);
    float total = 0.0f;
    for (int i = 1; i <= samples; ++i) {
        const Vector3 point = PointAt(c, static_cast<float>(i) / static_cast<float>(samples));
        total += TweenVectors::Distance(previous, point);
        previous = point;
    }
    return total;
}

}  // namespace TweenRoute
