#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, and its place among its parent's ordered children.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        if (Same(position, localPosition_)) return;
        localPosition_ = position;
        Moved();
    }
    Vector3 position() const;
    void SetPosition(Vector3 position);

    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { PlaceRotation(rotation.normalized()); }
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Euler angles in degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { PlaceRotation(Quaternion::Euler(degrees)); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        if (Same(scale, localScale_)) return;
        localScale_ = scale;
        Moved();
    }
    // The scale in the world (approximate under rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // The parent, or null for a root.
    Ref<Transform> parent() const { return Ref<Transform>(parent_); }
    Transform* parentPointer() const { return parent_; }
    // Makes this a child of parent (null: a root), last among its children. With worldPositionStays the
    // world position, rotation and scale are kept. A parent below this transform is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true) {
        SetParent(parent.get(), worldPositionStays);
    }
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at index, or null when out of range.
    Ref<Transform> GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a descendant by path of names ("Panel/Title").
    Ref<Transform> Find(std::string_view nameOrPath) const;
    void DetachChildren();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, const Transform* relativeTo);
    // Turns by Euler angles (z, then x, then y) about the local or the world axes.
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDegrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Renewed when this transform's own position, rotation, scale or parent changes (placedAt), and
    // when that of it or of any transform below it does (movedAt): a world matrix below stays as it
    // was while neither of these nor those of the transforms above change.
    std::uint64_t placedAt() const { return placed_; }
    std::uint64_t movedAt() const { return moved_; }

private:
    friend class Engine;
    friend class GameObject;

    void RemoveChild(Transform* child);
    void Moved();
    void PlaceRotation(Quaternion rotation) {
        if (std::memcmp(&rotation, &localRotation_, sizeof rotation) == 0) return;
        localRotation_ = rotation;
        Moved();
    }
    // The same bits (the vector's own == allows a small difference).
    static bool Same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t placed_ = 0;
    std::uint64_t moved_ = 0;
    static inline std::uint64_t moves_ = 0;
};

}  // namespace engine
