#include "effects/behaviours/Motion.h"

#include <cmath>
#include <string>

#include "effects/behaviours/BehaviourSupport.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using engine::Random;
using engine::Space;
using engine::Time;
using engine::Vector3;

namespace {

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void MissingComponent(const engine::MonoBehaviour& self, const char* what) {
    engine::Debug::LogError(self.classInfo().name + " on \"" + self.gameObject()->name() + "\" needs " + what);
}

}  // namespace

void RandomiseRotationComponents(engine::Transform& transform) {
    for (int axis = 0; axis < 3; ++axis) {
        engine::Quaternion q = transform.rotation();
        const engine::Quaternion r = Random::rotation();
        if (axis == 0) q.x = r.x;
        if (axis == 1) q.y = r.y;
        if (axis == 2) q.z = r.z;
        transform.SetRotation(q);
    }
}

void ConstantTranslation::Update() {
    transform()->Translate(Velocity * Time::deltaTime(), LocalSpace ? Space::Self : Space::World);
}

void ConstantRotation::Update() {
    transform()->Rotate(AngularSpeed * Time::deltaTime(), LocalSpace ? Space::Self : Space::World);
}

void BoxBouncer::Start() {
    transform()->SetLocalPosition({0, 0, 0});
    for (int axis = 0; axis < 3; ++axis)
        Axis(Velocity, axis) += static_cast<float>(Random::Range(-1, 1)) * RandomFactor;
}

void BoxBouncer::Update() {
    transform()->Translate(Velocity * Time::deltaTime(), Space::Self);
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 p = transform()->localPosition();
        if (Axis(p, axis) > Axis(HalfExtents, axis)) Axis(Velocity, axis) = -std::fabs(Axis(Velocity, axis));
        p = transform()->localPosition();
        if (Axis(p, axis) < -Axis(HalfExtents, axis)) Axis(Velocity, axis) = std::fabs(Axis(Velocity, axis));
    }
}

void ConstantAcceleration::Start() { Acceleration = Acceleration + behaviours::RandomSpread(RandomRange); }

void ConstantAcceleration::Update() {
    auto body = GetComponent<engine::Rigidbody>();
    if (!body) return MissingComponent(*this, "a rigidbody");
    body->SetVelocity(body->velocity() + Acceleration * Time::deltaTime());
}

void RandomJitter::Update() {
    const float dt = Time::deltaTime();
    if (UseRigidbody) {
        auto body = GetComponent<engine::Rigidbody>();
        if (!body) return;
        for (int axis = 0; axis < 3; ++axis) {
            Vector3 v = body->velocity();
            Axis(v, axis) += Random::Between(Axis(Min, axis), Axis(Max, axis)) * dt;
            body->SetVelocity(v);
        }
        return;
    }
    if (DirectionMode) {
        Direction = {Random::Between(0, Max.x), Random::Between(0, Max.y), Random::Between(0, Max.z)};
        if (Direction.x < PreviousDirection.x) Direction.x = -Direction.x;
        if (Direction.z < PreviousDirection.z) Direction.z = -Direction.z;
        for (int axis = 0; axis < 3; ++axis) {
            Vector3 p = transform()->position();
            Axis(p, axis) += Axis(Direction, axis) * dt;
            transform()->SetPosition(p);
        }
        PreviousDirection = Direction;
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 p = transform()->position();
        Axis(p, axis) += Random::Between(Axis(Min, axis), Axis(Max, axis)) * dt;
        transform()->SetPosition(p);
    }
}

void ScaleGrowth::Update() {
    const float dt = Time::deltaTime();
    Vector3 s = transform()->localScale();
    s.x += Rate.x * dt;
    transform()->SetLocalScale(s);
    s = transform()->localScale();
    s.y += Rate.y * dt;
    transform()->SetLocalScale(s);
    s = transform()->localScale();
    if (s.y < 0.0f) {
        s.y = 0.0f;
        transform()->SetLocalScale(s);
    }
}

void RandomStartTurn::Start() { transform()->Rotate(behaviours::RandomSpread(MaxAngles), Space::Self); }

void RandomOrientation::Start() { RandomiseRotationComponents(*transform()); }

void RandomStartScale::Start() {
    const float s = Random::Between(Min, Max);
    transform()->SetLocalScale({s, s, s});
}

void RandomClipPlayer::Start() {
    auto animation = GetComponent<engine::Animation>();
    if (!animation) return MissingComponent(*this, "an animation");
    if (Clips.empty()) return MissingComponent(*this, "clips");
    Chosen = Clips[static_cast<size_t>(Random::Range(0, static_cast<int>(Clips.size())))];
    if (!Chosen) return MissingComponent(*this, "a clip in every slot");
    animation->Play(Chosen->name());
    engine::AnimationState* state = animation->GetState(Chosen->name());
    if (!state) return MissingComponent(*this, ("a state named " + Chosen->name()).c_str());
    state->speed = Random::Between(SpeedMin, SpeedMax);
}

void RandomAnimationSpeed::Start() {
    auto animation = GetComponent<engine::Animation>();
    if (!animation || !animation->clip()) return MissingComponent(*this, "an animation with a clip");
    engine::AnimationState* state = animation->GetState(animation->clip()->name());
    if (!state) return MissingComponent(*this, "the default clip's state");
    state->speed = Random::Between(SpeedMin, SpeedMax);
}
