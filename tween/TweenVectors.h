#pragma once

#include "tween/TweenTypes.h"

namespace TweenVectors {
// Points closer than this count as the same point (squared distance).
constexpr float SameSquaredDistance = 9.99999944e-11f;

inline float SquaredDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return std::sqrt(SquaredDistance(a, b));
}
inline bool Same(const Vector3& a, const Vector3& b) {
    return SquaredDistance(a, b) < SameSquaredDistance;
}
}  // namespace TweenVectors
