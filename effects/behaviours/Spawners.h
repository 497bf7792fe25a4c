/*
 * Declares components whose public fields are both settings and running state. The settings are
 * read when Start or Update runs, and the clocks, counters and last chosen values sit beside them,
 * so writing to those from outside changes the course of a running behaviour.
 */
#pragma once
// Behaviours that create, push or remove objects: an explosion push, a burst of debris, a timed
// replacement, three spawners (at an interval, scattered on a grid, in a burst) and a delayed destroy.
#include <memory>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {
class AudioClip;
class Prefab;
}  // namespace engine

// Acts once, in Start: bodies within Radius of the object are pushed away from its position with
// Power, and one of Sounds is played.
class ExplosionImpulse : public engine::MonoBehaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> Sounds;
    int Power = 0;
    int Radius = 0;

protected:
    void Start() override;
};

class DebrisBurst : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Prefab> Prefab;
    std::vector<std::shared_ptr<engine::AudioClip>> Sounds;
    engine::Vector3 ForceRange{0, 0, 0};
    int Count = 0;
    // ScaleMin and ScaleMax bound a whole-number scale factor; a ScaleMax of zero or less switches
    // scaling off.
    int ScaleMax = 20;
    int ScaleMin = 10;
    float Lifetime = 2.0f;
    float Spread = 2.0f;
    bool RandomCount = false;

protected:
    void Start() override;
};

class TimedReplacement : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Prefab> Replacement;
    // Change of light intensity per second, negative to fade; it has no effect on an object
    // without a light.
    float LightFadeRate = -0.5f;
    float Lifetime = 1.0f;
    bool RandomOrientation = false;
    float StartTime = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

class IntervalSpawner : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Prefab> Prefab;
    float Interval = 0.0f;
    float Lifetime = 1.0f;
    // Limits the total ever spawned, not the number alive: objects that have expired do not free a
    // place.
    int MaxCount = 3;
    float LastSpawn = 0.0f;
    int Spawned = 0;
    engine::Vector3 Spread{0, 0, 0};
    engine::Vector3 Offset{0, 0, 0};

protected:
    void Start() override;
    void Update() override;
};

class GridScatterSpawner : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Prefab> Prefab;
    float Interval = 0.2f;
    int Spread = 20;
    // No Start sets this, so a spawner that appears when the game clock is already past Interval
    // spawns in its first Update.
    float LastSpawn = 0.0f;

protected:
    void Update() override;
};

class DelayedDestroy : public engine::MonoBehaviour {
public:
    float Delay = 5.0f;

protected:
    void Start() override;
};

// Count + 1 objects over Duration, one per Interval at most per frame.
class BurstSpawner : public engine::MonoBehaviour {
public:
    std::vector<std::shared_ptr<engine::Prefab>> Prefabs;
    float ChosenIndex = 0.0f;
    int Count = 3;
    float Duration = 1.0f;
    engine::Vector3 PositionSpread{0, 0, 0};
    engine::Vector3 RotationSpread{0, 180, 0};
    bool SameRotation = false;
    bool RotationChosen = false;
    // When false, each spawned object becomes a child of the spawner and follows it.
    bool Detach = true;
    engine::Vector3 SpawnPosition{0, 0, 0};
    engine::Vector3 SpawnRotation{0, 0, 0};
    float Timer = 0.0f;
    int Spawned = 0;
    // Derived in Start as Duration / Count, so a value set before that is overwritten: 1 s and 3
    // give about 0.33 s.
    float Interval = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
