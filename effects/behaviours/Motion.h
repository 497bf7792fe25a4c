#pragma once
// Behaviours that move, turn or scale their object: constant translation and rotation, bouncing inside
// a box, constant acceleration of a body, random jitter, scale growth, and one-time randomisers of
// orientation, scale and animation speed.
#include <memory>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {
class AnimationClip;
}

class ConstantTranslation : public engine::MonoBehaviour {
public:
    engine::Vector3 Velocity{0, 1, 0};
    bool LocalSpace = true;

protected:
    void Update() override;
};

class ConstantRotation : public engine::MonoBehaviour {
public:
    engine::Vector3 AngularSpeed{90, 0, 0};
    bool LocalSpace = true;

protected:
    void Update() override;
};

// Back and forth inside a box of +-HalfExtents around the parent's origin, each axis on its own.
class BoxBouncer : public engine::MonoBehaviour {
public:
    engine::Vector3 Velocity{1, 1.5f, 2};
    float RandomFactor = 0.0f;
    engine::Vector3 HalfExtents{0.3f, 0.3f, 0.3f};

protected:
    void Start() override;
    void Update() override;
};

class ConstantAcceleration : public engine::MonoBehaviour {
public:
    engine::Vector3 Acceleration{0, 0, 0};
    engine::Vector3 RandomRange{0, 0, 0};

protected:
    void Start() override;
    void Update() override;
};

class RandomJitter : public engine::MonoBehaviour {
public:
    engine::Vector3 Min{0, 0, 0};
    engine::Vector3 Max{0, 0, 0};
    bool UseRigidbody = false;
    bool DirectionMode = false;
    engine::Vector3 Direction{0, 0, 0};
    engine::Vector3 PreviousDirection{0, 0, 0};

protected:
    void Update() override;
};

class ScaleGrowth : public engine::MonoBehaviour {
public:
    engine::Vector3 Rate{1, 1, 1};

protected:
    void Update() override;
};

class RandomStartTurn : public engine::MonoBehaviour {
public:
    engine::Vector3 MaxAngles{0, 360, 0};

protected:
    void Start() override;
};

class RandomOrientation : public engine::MonoBehaviour {
protected:
    void Start() override;
};

class RandomStartScale : public engine::MonoBehaviour {
public:
    float Min = 1.0f;
    float Max = 2.0f;

protected:
    void Start() override;
};

class RandomClipPlayer : public engine::MonoBehaviour {
public:
    std::vector<std::shared_ptr<engine::AnimationClip>> Clips;
    std::shared_ptr<engine::AnimationClip> Chosen;
    float SpeedMin = 0.7f;
    float SpeedMax = 1.5f;

protected:
    void Start() override;
};

class RandomAnimationSpeed : public engine::MonoBehaviour {
public:
    float SpeedMin = 0.7f;
    float SpeedMax = 1.5f;

protected:
    void Start() override;
};

// Replaces the x, y and z of a quaternion one after another with those of fresh random rotations, each
// written back at once (w stays); shared by the orientation randomisers.
void RandomiseRotationComponents(engine::Transform& transform);
