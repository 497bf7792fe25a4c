/*
 * Computes single smoothing steps without stored velocity; AngleStep unwraps the target through
 * DeltaAngle before calling Step, so its result may leave 0 to 360.
 */
#include "tween/TweenDamp.h"

#include <algorithm>
#include <cmath>

namespace TweenDamp {

float Step(float current, float target, float smoothTime, float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    const float s = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / s;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return target + (current - target) * (1.0f + x) * k;
}

float DeltaAngle(float current, float target) {
    float d = target - current;
    // From 350 to 10, -340 wraps to 20, already the short way.
    d = d - std::floor(d / 360.0f) * 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float AngleStep(float current, float target, float smoothTime, float deltaTime) {
    return Step(current, current + DeltaAngle(current, target), smoothTime, deltaTime);
}

float Linear(float current, float target, float speed, float deltaTime) {
    return current + (target - current) * speed * deltaTime;
}

}  // namespace TweenDamp
