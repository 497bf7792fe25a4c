#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

const TimeState& State() {
    static const TimeState none;
    Engine* e = Engine::TryCurrent();
    return e ? e->time() : none;
}

}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::TryCurrent()) e->time().timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}
float Time::time() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedTimeStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::timeSinceLevelLoad() { return static_cast<float>(State().time - State().levelLoadTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (Engine* e = Engine::TryCurrent()) e->time().fixedDeltaTime = std::isfinite(seconds) && seconds > 0 ? seconds : 0.02f;
}
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (Engine* e = Engine::TryCurrent())
        e->time().maximumDeltaTime = std::isfinite(seconds) && seconds > 0 ? seconds : 1.0f / 3.0f;
}
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

}  // namespace engine
