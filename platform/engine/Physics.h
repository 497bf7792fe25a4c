#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Collider;

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // normalised by the constructor
    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
};

// A shape that rays (touches) hit. There is no physics simulation: colliders exist to be hit.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // The nearest hit along the ray within maxDistance, if any (ignores enabled and active).
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
    // Whether the shape touches a sphere given in world space.
    virtual bool OverlapsSphere(Vector3 centre, float radius) const { return false; }

private:
    bool isTrigger_ = false;
};

// A box in the object's local space: center and size, scaled, turned and moved with the transform.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(Vector3 centre, float radius) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

// A body that moves its object; moves apply at once (there is no simulation). Its velocity is kept for
// the code that steers it; forces change the velocity as one fixed step of the given force would.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

class Rigidbody : public Component {
public:
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > 0.0f ? mass : 1e-7f; }
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A push away from position that falls off linearly to nothing at radius; upwardsModifier lifts the
    // point the push comes from below the body, as explosions on the ground throw things up.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity) { useGravity_ = gravity; }

private:
    bool isKinematic_ = false;
    bool useGravity_ = true;
    Vector3 velocity_;
    float mass_ = 1.0f;
};

struct Physics {
    static constexpr float Infinity = 3.4e38f;
    static constexpr int AllLayers = -1;
    // The nearest enabled collider on an active object whose layer is in layerMask.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             int layerMask = AllLayers);
    // Every such hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = AllLayers);
    // The enabled colliders on active objects of the masked layers that touch the sphere.
    static std::vector<Ref<Collider>> OverlapSphere(Vector3 centre, float radius, int layerMask = AllLayers);
    // Which layer pairs do not collide. Kept for the game's settings; nothing simulates collisions here.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
