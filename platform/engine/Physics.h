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

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

// A body that moves its object; moves apply at once (there is no simulation).
class Rigidbody : public Component {
public:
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
};

}  // namespace engine
