/*
 * Creates, pushes and removes scene objects from the engine's Start and Update calls. Some
 * behaviours do their whole work once in Start, while the others compare the clock or a running
 * timer with an interval in Update and act when it has passed. Where a spawned object has a
 * limited life, the delay is handed to Object::Destroy right at the spawn, so no list of live
 * objects is kept. IntervalSpawner and BurstSpawner need their Start first, because it sets the
 * clock or the interval that Update reads.
 */
#include "effects/behaviours/Spawners.h"

#include <algorithm>
#include <cmath>

#include "effects/behaviours/BehaviourSupport.h"
#include "effects/behaviours/Motion.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"

using engine::Object;
using engine::Random;
using engine::Time;
using engine::Vector3;

namespace {

// The upper bound of the integer Range has to be exclusive here, since the result is used directly
// as an index; an empty list plays nothing.
void PlayRandomSound(const std::vector<std::shared_ptr<engine::AudioClip>>& sounds, Vector3 position) {
    if (sounds.empty()) return;
    behaviours::PlayOneShotAt(sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds.size())))],
                              position);
}

}  // namespace

void ExplosionImpulse::Start() {
    const Vector3 centre = transform()->position();
    // The same centre and radius serve the search and the push below, so the bodies found are the
    // ones the force is meant to reach.
    const auto hits = engine::Physics::OverlapSphere(centre, static_cast<float>(Radius), engine::Physics::AllLayers);
    PlayRandomSound(Sounds, centre);
    for (const auto& hit : hits) {
        if (!hit) continue;
        if (auto body = hit->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(static_cast<float>(Power), centre, static_cast<float>(Radius), 3.0f);
    }
}

void DebrisBurst::Start() {
    // This changes a setting of the physics engine and not of this object: layer 2 no longer
    // collides with itself, whoever owns the objects on it.
    engine::Physics::IgnoreLayerCollision(2, 2);
    PlayRandomSound(Sounds, transform()->position());
    if (!Prefab) return;
    // The drawn number overwrites the configured Count, so the field afterwards tells how many
    // pieces were asked for.
    if (RandomCount) Count = Random::Range(1, Count);
    for (int i = 0; i < Count; ++i) {
        const Vector3 offset = behaviours::RandomSpread({Spread, Spread, Spread}) * 0.1f;
        auto piece = Object::Instantiate(*Prefab, transform()->position() + offset, Random::rotation());
        const int k = Random::Range(ScaleMin, ScaleMax);
        Object::Destroy(piece, Lifetime);
        if (!piece) continue;
        // A ScaleMax of zero or less leaves the piece at the scale of its prefab; otherwise the
        // whole number k becomes its scale on all three axes.
        if (ScaleMax > 0) piece->transform()->SetLocalScale(Vector3{1, 1, 1} * static_cast<float>(k));
        if (auto body = piece->GetComponent<engine::Rigidbody>()) body->AddForce(behaviours::RandomSpread(ForceRange));
    }
}

void TimedReplacement::Start() {
    StartTime = Time::time();
    if (RandomOrientation) RandomiseRotationComponents(*transform());
}

void TimedReplacement::Update() {
    if (Time::time() > StartTime + Lifetime) {
        // The replacement takes over position and rotation while this object still has them, so it
        // is created before the destroy call.
        if (Replacement) Object::Instantiate(*Replacement, transform()->position(), transform()->rotation());
        Object::Destroy(gameObject());
    }
    // The rate is per second: at -0.5 a frame of 0.02 s takes 0.01 off the intensity.
    if (auto light = GetComponent<engine::Light>()) light->intensity += LightFadeRate * Time::deltaTime();
}

void IntervalSpawner::Start() { LastSpawn = Time::time(); }

void IntervalSpawner::Update() {
    // Strictly later than the due time, so even an Interval of 0 waits until the clock has moved
    // on.
    if (!(Time::time() > LastSpawn + Interval)) return;
    if (Prefab && Spawned < MaxCount) {
        const Vector3 at = transform()->position() + behaviours::RandomSpread(Spread) + Offset;
        auto spawned = Object::Instantiate(*Prefab, at, transform()->rotation());
        ++Spawned;
        Object::Destroy(spawned, Lifetime);
    }
    // The wait restarts from the current time, so a late frame is not caught up: with Interval
    // 0.5, a spawn at 0.52 puts the next one after 1.02. The clock also restarts when the limit is
    // reached or no prefab is set.
    LastSpawn = Time::time();
}

void GridScatterSpawner::Update() {
    if (!(Time::time() >= LastSpawn + Interval)) return;
    if (!Prefab) {
        // Without a prefab the step fails every frame and the clock stays where it was.
        engine::Debug::LogError("GridScatterSpawner on \"" + gameObject()->name() + "\" has no prefab to instantiate");
        return;
    }
    // Whole-number offsets keep the objects on a grid of unit steps around the spawner; y stays at
    // the spawner's height.
    const float x = static_cast<float>(Random::Range(-Spread, Spread));
    const float z = static_cast<float>(Random::Range(-Spread, Spread));
    auto spawned = Object::Instantiate(*Prefab, transform()->position() + Vector3{x, 0, z},
                                       engine::Quaternion::identity());
    Object::Destroy(spawned, 3.0f);
    LastSpawn = Time::time();
}

void DelayedDestroy::Start() { Object::Destroy(gameObject(), Delay); }

void BurstSpawner::Start() {
    // At least one, so that the division below never meets a zero or negative count.
    if (Count < 1) Count = 1;
    Interval = Duration / static_cast<float>(Count);
}

void BurstSpawner::Update() {
    Timer += Time::deltaTime();
    if (!(Interval < Timer && Spawned <= Count) || Prefabs.empty()) return;
    // value() may return exactly 1: the index stays on the last prefab.
    ChosenIndex = std::min(std::floor(Random::value() * static_cast<float>(Prefabs.size())),
                           static_cast<float>(Prefabs.size() - 1));
    const Vector3 position = transform()->position();
    // Shifting by half the spread centres the range on the spawner: with a spread of 4, a value of
    // 0.75 gives 3 - 2 = +1.
    SpawnPosition.x = position.x + Random::value() * PositionSpread.x - PositionSpread.x * 0.5f;
    SpawnPosition.y = position.y + Random::value() * PositionSpread.y - PositionSpread.y * 0.5f;
    SpawnPosition.z = position.z + Random::value() * PositionSpread.z - PositionSpread.z * 0.5f;
    // With SameRotation the angles are drawn for the first object only and reused for the later
    // ones.
    if (!SameRotation || !RotationChosen) {
        SpawnRotation.x = transform()->rotation().x + Random::value() * RotationSpread.x * 2 - RotationSpread.x;
        SpawnRotation.y = transform()->rotation().y + Random::value() * RotationSpread.y * 2 - RotationSpread.y;
        SpawnRotation.z = transform()->rotation().z + Random::value() * RotationSpread.z * 2 - RotationSpread.z;
        RotationChosen = true;
    }
    const auto& prefab = Prefabs[static_cast<size_t>(ChosenIndex)];
    if (prefab) {
        auto spawned = Object::Instantiate(*prefab, SpawnPosition, transform()->rotation());
        if (spawned) {
            spawned->transform()->Rotate(SpawnRotation, engine::Space::Self);
            if (!Detach) spawned->transform()->SetParent(transform());
        }
    } else {
        engine::Debug::LogError("BurstSpawner on \"" + gameObject()->name() + "\": an empty prefab slot");
    }
    // Subtracting the interval instead of clearing the timer keeps the remainder, so late frames
    // do not stretch the burst; a backlog is worked off one object per frame. An empty slot uses
    // up its turn as well.
    Timer -= Interval;
    ++Spawned;
}
