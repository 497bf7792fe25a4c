/*
 * Forwards each call straight to the engine's Time and Random and keeps no state, so nothing is
 * cached between calls.
 */
#include "tween/TweenClock.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace TweenClock {
float DeltaTime() {
    return engine::Time::deltaTime();
}
float GameTime() {
    return engine::Time::time();
}
float RealTime() {
    return engine::Time::realtimeSinceStartup();
}
float RandomRange(float min, float max) {
    return engine::Random::Range(min, max);
}
}  // namespace TweenClock
