#pragma once

// Damped smoothing used by the immediate update operations: one step from current towards target with a
// velocity that starts at zero, so a component never overshoots.
namespace TweenDamp {
float Step(float current, float target, float smoothTime, float deltaTime);
// The same on angles in degrees, the short way round.
float AngleStep(float current, float target, float smoothTime, float deltaTime);
// Signed shortest difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// current + (target - current) * speed * deltaTime
float Linear(float current, float target, float speed, float deltaTime);
}  // namespace TweenDamp
