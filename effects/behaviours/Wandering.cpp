/*
 * Moves objects along paths that change at random, scaling each step by the frame time. The flyer
 * turns gradually towards a goal that it redraws at an interval, and moves along its own forward
 * axis. The steering instead integrates two turn rates whose direction of change flips on timers
 * or at a limit, with a third timer for the speed. Its Start must run before Update, since it
 * draws the first speed, periods and accelerations.
 */
#include "effects/behaviours/Wandering.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using engine::Random;
using engine::Time;

void WanderingFlyer::Update() {
    const float dt = Time::deltaTime();
    // The goal is replaced when the interval ends, whether or not it has been reached.
    if (Time::time() >= LastPick + PickInterval) {
        const float x = Random::Between(AreaMin.x, AreaMax.x);
        const float y = Random::Between(AreaMin.y, AreaMax.y);
        const float z = Random::Between(AreaMin.z, AreaMax.z);
        Target = {x, y, z};
        LastPick = Time::time();
    }
    const engine::Vector3 toward = Target - transform()->position();
    // Standing on the goal gives no direction: keep the heading.
    if (toward.magnitude() > 1e-6f) {
        const engine::Quaternion look = engine::Quaternion::LookRotation(toward);
        // The share turned grows with the frame time and is capped at a full turn: 0.016 s gives
        // 0.16 of the way, while 0.2 s would give 2 and is cut to 1.
        transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), look, std::min(10.0f * dt, 1.0f)));
    }
    // Movement follows the heading just set and not the straight line to the goal, which bends the
    // path into a curve.
    transform()->SetPosition(transform()->position() + transform()->forward() * (Speed * dt));
}

void RandomSteering::PickSpeed() { Speed = Random::Between(SpeedMin, SpeedMax); }

void RandomSteering::Start() {
    PickSpeed();
    if (Random::value() > 0.5f) RisingX = !RisingX;
    if (Random::value() > 0.5f) RisingY = !RisingY;
    PeriodY = Random::Between(TurnTimeMin, TurnTimeMax);
    PeriodX = Random::Between(TurnTimeMin, TurnTimeMax);
    PeriodSpeed = Random::Between(SpeedTimeMin, SpeedTimeMax);
    AccelerationX = Random::Between(TurnAcceleration, TurnAcceleration + TurnAccelerationSpread);
    AccelerationY = Random::Between(TurnAcceleration, TurnAcceleration + TurnAccelerationSpread);
}

namespace {
// Keeps rate within -limit..limit and turns it back at either end: 49.9 rising at 3 for 0.1 s
// reaches 50.2, is set to 50 and falls from the next step on.
void StepRate(float& rate, bool& rising, float acceleration, float limit, float dt) {
    rate += (rising ? acceleration : -acceleration) * dt;
    if (rate > limit) {
        rate = limit;
        rising = !rising;
    }
    if (rate < -limit) {
        rate = -limit;
        rising = !rising;
    }
}
}  // namespace

void RandomSteering::Update() {
    const float dt = Time::deltaTime();
    StepRate(RateX, RisingX, AccelerationX, MaxTurnRate, dt);
    StepRate(RateY, RisingY, AccelerationY, MaxTurnRate, dt);
    transform()->Rotate(engine::Vector3{RateX * dt, RateY * dt, 0});
    transform()->Translate(engine::Vector3{0, Speed * dt, 0});
    TimerX += dt;
    TimerY += dt;
    TimerSpeed += dt;
    if (TimerX > PeriodX) {
        // Only the sign of the acceleration changes; the rate carries on from its present value,
        // so the turn eases over: from 4 at an acceleration of 3 it needs about 1.3 s to pass
        // zero.
        RisingX = !RisingX;
        TimerX = 0;
        PeriodX = Random::Between(TurnTimeMin, TurnTimeMax);
        AccelerationX = Random::Between(TurnAcceleration, TurnAcceleration + TurnAccelerationSpread);
    }
    if (TimerY > PeriodY) {
        RisingY = !RisingY;
        TimerY = 0;
        PeriodY = Random::Between(TurnTimeMin, TurnTimeMax);
        AccelerationY = Random::Between(TurnAcceleration, TurnAcceleration + TurnAccelerationSpread);
    }
    if (TimerSpeed > PeriodSpeed) {
        PickSpeed();
        TimerSpeed = 0;
        PeriodSpeed = Random::Between(SpeedTimeMin, SpeedTimeMax);
        engine::Debug::Log("RandomSteering: new speed");
    }
}
