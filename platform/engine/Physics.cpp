/*
 * Answers ray and sphere queries against the scene's colliders and applies forces to bodies.
 * Colliders enter a shared list when constructed and leave it when destroyed; a query walks a copy
 * of that list, filters by state and layer, and lets each remaining shape test itself. Rigidbody
 * turns forces into velocity changes and moves its transform directly. Ignored layer pairs are
 * kept in a separate table that the queries do not consult.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// Colliders of the scene (main thread). A collider leaves in its destructor, which runs only once the
// engine releases destroyed objects, so the list never holds freed memory.
std::vector<Collider*>& AllColliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

}  // namespace

Collider::Collider() { AllColliders().push_back(this); }

Collider::~Collider() { std::erase(AllColliders(), this); }

// Clips the ray against the three pairs of parallel faces and keeps the latest entry (near) and
// earliest exit (far). With an identity transform, a box of size 2 at the origin and a ray from z
// = -5 towards +z, the z faces give t = 4 and 6: the hit is at distance 4 with normal (0, 0, -1).
std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    // In the box's local space the ray keeps its parameter: local(o + t d) = local(o) + t local(d).
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin) - center_;
    // Not normalised again: the world direction has length 1, so t stays a world distance that can
    // be compared with maxDistance even when the box is scaled.
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    Vector3 half = size_ * 0.5f;
    float near = -Physics::Infinity;
    float far = Physics::Infinity;
    int axisHit = -1;
    float sign = 0.0f;
    const float origin[3] = {o.x, o.y, o.z};
    const float dir[3] = {d.x, d.y, d.z};
    // A negative size would otherwise swap the lower and upper limits.
    const float extent[3] = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces, where the division below would blow up: outside them the
        // ray misses, between them the axis sets no limit.
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (origin[axis] < -extent[axis] || origin[axis] > extent[axis]) return std::nullopt;
            continue;
        }
        float t1 = (-extent[axis] - origin[axis]) / dir[axis];
        float t2 = (extent[axis] - origin[axis]) / dir[axis];
        // Sign of the face the ray enters by: the low face (-1) when travelling up the axis, the
        // high one (+1) when travelling down, which is when t1 and t2 come out swapped.
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > near) {
            near = t1;
            axisHit = axis;
            sign = s;
        }
        far = std::min(far, t2);
        if (near > far) return std::nullopt;
    }
    if (far < 0.0f) return std::nullopt;  // behind the ray
    // For a ray starting inside, the normal is still that of the face its line crossed behind the
    // origin.
    float t = near >= 0.0f ? near : 0.0f;  // a ray starting inside hits at once
    if (t > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    Vector3 localNormal;
    if (axisHit == 0) localNormal = {sign, 0, 0};
    if (axisHit == 1) localNormal = {0, sign, 0};
    if (axisHit == 2) localNormal = {0, 0, sign};
    hit.normal = transform()->TransformDirection(localNormal).normalized();
    hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    return hit;
}

// Measuring in world space keeps the radius right for scaled boxes. A box of size 1 scaled by 2 in
// x, with the sphere's centre at x = 3: local 1.5 clamps to 0.5, back in world 1, so the distance
// is 2 and a radius of 2 just touches.
bool BoxCollider::OverlapsSphere(Vector3 centre, float radius) const {
    // The box's closest point to the centre, found in local space and measured back in world space.
    Vector3 local = transform()->InverseTransformPoint(centre) - center_;
    Vector3 half = size_ * 0.5f;
    Vector3 nearest{std::clamp(local.x, -std::fabs(half.x), std::fabs(half.x)),
                    std::clamp(local.y, -std::fabs(half.y), std::fabs(half.y)),
                    std::clamp(local.z, -std::fabs(half.z), std::fabs(half.z))};
    Vector3 world = transform()->TransformPoint(nearest + center_);
    return (world - centre).magnitude() <= radius;
}

// With force 10, mass 2 and a fixed step of 0.02, Force adds 0.1 to the velocity, Acceleration
// 0.2, Impulse 5 and VelocityChange 10. SetMass keeps mass_ above zero, so the divisions hold.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: velocity_ = velocity_ + force * (Time::fixedDeltaTime() / mass_); break;
        case ForceMode::Acceleration: velocity_ = velocity_ + force * Time::fixedDeltaTime(); break;
        case ForceMode::Impulse: velocity_ = velocity_ + force * (1.0f / mass_); break;
        case ForceMode::VelocityChange: velocity_ = velocity_ + force; break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 from = position;
    from.y -= upwardsModifier;
    Vector3 away = transform()->position() - from;
    // The falloff uses the distance to the real position; the lowered point affects the direction
    // alone. At distance 1 with radius 4, the push is 0.75 of the force. A radius of zero or less
    // means no limit and no falloff.
    float distance = (transform()->position() - position).magnitude();
    if (radius > 0.0f && distance > radius) return;
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A body right at the push's origin has no direction to be normalised, so it goes up.
    if (away.magnitude() < 1e-6f) away = Vector3::up();
    AddForce(away.normalized() * (force * falloff), mode);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::MovePosition(Vector3 position) { transform()->SetPosition(position); }
void Rigidbody::MoveRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    auto colliders = AllColliders();  // a hit test runs no game code, but stay safe
    for (Collider* c : colliders) {
        // Destroyed colliders stay listed until their memory is released, hence the alive() test.
        if (!c->alive() || !c->enabled() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
        int layer = c->gameObject()->layer();
        // The range is checked before the shift, which is undefined for counts outside the int's
        // width. AllLayers is -1, every bit set, so it passes each layer from 0 to 31.
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    // Stable, so hits at equal distance keep the colliders' creation order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Results come in the colliders' creation order, not sorted by distance.
std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 centre, float radius, int layerMask) {
    std::vector<Ref<Collider>> found;
    auto colliders = AllColliders();
    for (Collider* c : colliders) {
        if (!c->alive() || !c->enabled() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
        int layer = c->gameObject()->layer();
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        if (c->OverlapsSphere(centre, radius)) found.emplace_back(c);
    }
    return found;
}

namespace {
// Bit b of entry a is set when layers a and b ignore each other; all zero means that no pair is
// ignored.
unsigned g_ignoredLayers[32] = {};
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    // Both entries are written so that the pair reads the same in either order: for layers 3 and
    // 5, bit 5 of entry 3 and bit 3 of entry 5.
    const unsigned bit1 = 1u << layer1, bit2 = 1u << layer2;
    g_ignoredLayers[layer1] = ignore ? (g_ignoredLayers[layer1] | bit2) : (g_ignoredLayers[layer1] & ~bit2);
    g_ignoredLayers[layer2] = ignore ? (g_ignoredLayers[layer2] | bit1) : (g_ignoredLayers[layer2] & ~bit1);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (g_ignoredLayers[layer1] >> layer2) & 1u;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace engine
