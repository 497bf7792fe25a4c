#pragma once
// Behaviours that make an object wander: a flyer that heads for random points of a box, and a steering
// that lets two turn rates and the speed drift at random.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

class WanderingFlyer : public engine::MonoBehaviour {
public:
    engine::Vector3 Target{0, 0, 0};
    engine::Vector3 AreaMax{0, 0, 0};
    engine::Vector3 AreaMin{0, 0, 0};
    float Speed = 1.0f;
    float LastPick = 0.0f;
    float PickInterval = 0.5f;

protected:
    void Update() override;
};

class RandomSteering : public engine::MonoBehaviour {
public:
    float TurnAcceleration = 3.0f;
    float TurnAccelerationSpread = 0.5f;
    float MaxTurnRate = 50.0f;
    float TurnTimeMin = 1.0f;
    float TurnTimeMax = 2.0f;
    float SpeedMin = 0.5f;
    float SpeedMax = 2.0f;
    float SpeedTimeMin = 0.5f;
    float SpeedTimeMax = 2.0f;
    float Speed = 0.0f;
    float TimerX = 0.0f;
    float TimerY = 0.0f;
    float TimerSpeed = 0.0f;
    float PeriodX = 0.1f;
    float PeriodY = 0.1f;
    float PeriodSpeed = 0.1f;
    bool RisingX = true;
    bool RisingY = true;
    float AccelerationX = 0.0f;
    float AccelerationY = 0.0f;
    float RateX = 0.0f;
    float RateY = 0.0f;

    void PickSpeed();

protected:
    void Start() override;
    void Update() override;
};
