/*
 * Checks the smooth curve a tween follows through a list of points. A route first gains one
 * phantom point at each end, and the resulting control points are then sampled with t from 0 to 1,
 * shared evenly among the sections between real points. The tests cover the phantoms, the points
 * the curve must meet, closed routes and degenerate input.
 */
#include <gtest/gtest.h>

#include "tween/TweenRouteSpline.h"
#include "tween/TweenVectors.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenRoute, TwoPointRouteIsAStraightSegment) {
    const auto c = TweenRoute::ControlPoints({{0, 0, 0}, {10, 0, 0}});
    ASSERT_EQ(c.size(), 4u);
    // Each phantom mirrors the neighbour across the end point: 2 * 0 - 10 = -10 here, and 2 * 10 -
    // 0 = 20 for the last.
    ExpectNear(c[0], {-10, 0, 0});
    ExpectNear(c[1], {0, 0, 0});
    ExpectNear(c[2], {10, 0, 0});
    ExpectNear(c[3], {20, 0, 0});
    ExpectNear(TweenRoute::PointAt(c, 0.5f), {5, 0, 0});
    ExpectNear(TweenRoute::PointAt(c, 0.0f), {0, 0, 0});
    ExpectNear(TweenRoute::PointAt(c, 1.0f), {10, 0, 0});
    EXPECT_NEAR(TweenRoute::Length({{0, 0, 0}, {10, 0, 0}}), 10.0f, 1e-4f);
}

TEST(TweenRoute, TweenStartingAwayFromTheRouteInsertsItsPosition) {
    const std::vector<Vector3> route = {{0, 0, 0}, {10, 0, 0}};
    const auto approach = TweenRoute::TweenControlPoints(route, Vector3{0, 5, 0});
    ASSERT_EQ(approach.size(), 5u);
    ExpectNear(approach[1], {0, 5, 0});
    ExpectNear(TweenRoute::PointAt(approach, 0.0f), {0, 5, 0});
    // The inserted position makes two sections, so the route's own first point lies at t = 0.5.
    ExpectNear(TweenRoute::PointAt(approach, 0.5f), {0, 0, 0});
    ExpectNear(TweenRoute::PointAt(approach, 1.0f), {10, 0, 0});

    const auto direct = TweenRoute::TweenControlPoints(route, std::nullopt);
    ASSERT_EQ(direct.size(), 4u);
    ExpectNear(TweenRoute::PointAt(direct, 0.0f), {0, 0, 0});
}

TEST(TweenRoute, CurvePassesThroughEveryPointOfAFourPointRoute) {
    const std::vector<Vector3> route = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 5}};
    const auto c = TweenRoute::ControlPoints(route);
    ASSERT_EQ(c.size(), 6u);
    for (size_t i = 0; i < route.size(); ++i) {
        ExpectNear(TweenRoute::PointAt(c, static_cast<float>(i) / 3.0f), route[i]);
    }
    // Mid-section points lie off the corners, on the smooth curve.
    const Vector3 mid = TweenRoute::PointAt(c, 0.5f);
    // Halfway along the middle section the curve is (-p0 + 9 p1 + 9 p2 - p3) / 16: x = 180 / 16, y
    // = 80 / 16, z = -5 / 16.
    ExpectNear(mid, {11.25f, 5.0f, -0.3125f});
}

TEST(TweenRoute, ClosedRouteWrapsPhantomsForAMatchingTangent) {
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    const auto c = TweenRoute::ControlPoints(square);
    ASSERT_EQ(c.size(), 7u);
    // The first and last points coincide, so the phantoms are the second-to-last and second
    // points; mirrored phantoms would give the two ends different tangents.
    ExpectNear(c[0], {0, 10, 0});
    ExpectNear(c[6], {10, 0, 0});
    const float h = 1e-3f;
    const Vector3 leaving = (TweenRoute::PointAt(c, h) - TweenRoute::PointAt(c, 0.0f)) * (1.0f / h);
    const Vector3 arriving = (TweenRoute::PointAt(c, 1.0f) - TweenRoute::PointAt(c, 1.0f - h)) * (1.0f / h);
    ExpectNear(leaving, arriving, 0.5f);  // about 25 units per unit t, first-order difference
    EXPECT_GT(leaving.x, 10.0f);
    EXPECT_LT(leaving.y, -10.0f);
}

TEST(TweenRoute, OutOfRangeInputsAreContained) {
    EXPECT_TRUE(TweenRoute::ControlPoints({}).empty());
    ExpectNear(TweenRoute::PointAt({}, 0.5f), {0, 0, 0});
    const auto one = TweenRoute::ControlPoints({{3, 4, 5}});
    ExpectNear(TweenRoute::PointAt(one, 0.7f), {3, 4, 5});
    EXPECT_EQ(TweenRoute::Length({{3, 4, 5}}), 0.0f);
    EXPECT_EQ(TweenRoute::Length({}), 0.0f);
    const auto c = TweenRoute::ControlPoints({{0, 0, 0}, {10, 0, 0}});
    ExpectNear(TweenRoute::PointAt(c, 1.5f), {10, 0, 0});
    ExpectNear(TweenRoute::PointAt(c, -2.0f), {0, 0, 0});
    // NaN fails every ordered comparison, so a clamp has to treat it on purpose; here it counts as
    // the start.
    ExpectNear(TweenRoute::PointAt(c, std::nanf("")), {0, 0, 0});
}

TEST(TweenRoute, SplineKeepsItsOwnCopy) {
    std::vector<Vector3> c = TweenRoute::ControlPoints({{0, 0, 0}, {10, 0, 0}});
    TweenRouteSpline spline(c);
    // c[1] is where the curve starts, c[0] being the phantom, so a spline that shared this vector
    // would show the change at t = 0.
    c[1] = {100, 100, 100};
    ExpectNear(spline.PointAt(0.0f), {0, 0, 0});
}

}  // namespace
