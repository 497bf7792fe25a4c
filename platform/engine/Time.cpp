/*
 * Reads the clock of the current engine, or a constant default state when there is none. The
 * setters replace unusable values and do nothing without an engine.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

const TimeState& TimeStateOf() {
    static const TimeState none;
    Engine* e = Engine::TryCurrent();
    return e ? e->time() : none;
}

}  // namespace

// Code that scales movement by this value works unchanged in a fixed step, where it gets the fixed
// length. time() switches in the same way.
float Time::deltaTime() {
    const TimeState& t = TimeStateOf();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return TimeStateOf().unscaledDeltaTime; }
float Time::timeScale() { return TimeStateOf().timeScale; }
void Time::SetTimeScale(float scale) {
    // Negative, infinite and NaN scales all become 0.
    if (Engine* e = Engine::TryCurrent()) e->time().timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}
float Time::time() {
    const TimeState& t = TimeStateOf();
    return static_cast<float>(t.inFixedTimeStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(TimeStateOf().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(TimeStateOf().realtimeSinceStartup); }
// Subtracts as doubles before narrowing: at 100000 seconds a float moves in steps of about 0.008.
float Time::timeSinceLevelLoad() { return static_cast<float>(TimeStateOf().time - TimeStateOf().levelLoadTime); }
float Time::fixedTime() { return static_cast<float>(TimeStateOf().fixedTime); }
float Time::fixedDeltaTime() { return TimeStateOf().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // An unusable value resets the step to 0.02 rather than keeping the previous one, so the step
    // is never 0.
    if (Engine* e = Engine::TryCurrent()) e->time().fixedDeltaTime = std::isfinite(seconds) && seconds > 0 ? seconds : 0.02f;
}
float Time::maximumDeltaTime() { return TimeStateOf().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (Engine* e = Engine::TryCurrent())
        e->time().maximumDeltaTime = std::isfinite(seconds) && seconds > 0 ? seconds : 1.0f / 3.0f;
}
int Time::frameCount() { return TimeStateOf().frameCount; }
bool Time::inFixedTimeStep() { return TimeStateOf().inFixedTimeStep; }

}  // namespace engine
