/*
 * Keeps each object's placement relative to its parent and works out world values on demand by
 * walking up the parent chain. World setters convert into the parent's space and then store local
 * values, so no world value can go stale. SetParent is where links change: parent_ and the
 * parent's children_ must always agree, and the chain must never form a loop, since every walk
 * ends only at a null parent. Changes to the child lists are reported through
 * Engine::StructureChanged.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

float SafeDivide(float value, float by, float fallback) { return by != 0.0f ? value / by : fallback; }

}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// Stamps this transform as placed, and itself with all its ancestors as moved. An ancestor's
// moved_ therefore shows that something in its tree changed, while its placed_ stays as it was.
void Transform::Moved() {
    placed_ = ++moves_;
    for (Transform* t = this; t; t = t->parent_) t->moved_ = moves_;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Each parent multiplies from the left, because the child's own turn applies first.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    // Normalising keeps rounding errors from building up over repeated calls.
    PlaceRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * rotation).normalized() : rotation.normalized());
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies per axis and ignores rotation, so under a turned parent with uneven scale it only
    // approximates what the full matrix does.
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(p->localScale_, s);
    return s;
}

namespace {

// parent * m for a parent that does not turn (most of an interface's chain): a scale and a shift of the
// rows, with the same values the full product gives (m's last row stays 0 0 0 1).
bool ApplyUnturned(Vector3 p, Quaternion q, Vector3 s, Matrix4x4& m) {
    // An all-zero quaternion also has x, y and z at 0, but it is not an unturned rotation, so w is
    // tested too.
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w == 0.0f) return false;
    const float scale[3] = {s.x, s.y, s.z}, shift[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        // Adding 0.0f turns a negative zero into a positive one, as the sums in the full product
        // would. The scale must come before the shift: a child at x = 3 under scale 2 and shift 5
        // lands at 11.
        for (int j = 0; j < 4; ++j) m.m[i][j] = 0.0f + scale[i] * m.m[i][j];
        m.m[i][3] += shift[i];
    }
    return true;
}

}  // namespace

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    for (const Transform* p = parent_; p; p = p->parent_)
        if (!ApplyUnturned(p->localPosition_, p->localRotation_, p->localScale_, m))
            m = Matrix4x4::TRS(p->localPosition_, p->localRotation_, p->localScale_) * m;
    return m;
}

Vector3 Transform::TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

// Meaningful only while no scale up the chain is 0, since such a matrix has no inverse.
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return localToWorldMatrix().inverse().MultiplyVector(vector);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. A loop
    // here would keep the walks to the root from ending.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("'" + name() + "' cannot become a child of its own descendant '" + parent->name() + "'");
        return;
    }
    if (parent && !parent->alive()) return;
    // World values depend on parent_, so they must be read before the links change.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Engine::StructureChanged();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // A world scale of 2 under a parent scale of 4 gives a local 0.5. On an axis where the
            // parent's scale is 0 no local value can restore the world one, so the old local value
            // stays.
            SetLocalScale({SafeDivide(worldScale.x, ps.x, localScale_.x), SafeDivide(worldScale.y, ps.y, localScale_.y),
                           SafeDivide(worldScale.z, ps.z, localScale_.z)});
        } else {
            SetLocalScale(worldScale);
        }
    }
    // Needed even when the local values were kept, because the new parent changes where they lead
    // in the world.
    Moved();
    if (Engine* e = Engine::TryCurrent()) e->RefreshActive(*gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// True for the transform itself as well as for any parent above it; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Ref<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return {};
    return Ref<Transform>(children_[index]);
}

// Walks one path segment per level, so "Panel/Title" looks for a direct child Panel and then for
// Title under it. The first living child with the name is taken without going back: if a second
// Panel holds the Title, the result is null. An empty path also gives null, not this transform.
Ref<Transform> Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->alive() && child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return {};
        current = next;
    }
    return current == this ? Ref<Transform>() : Ref<Transform>(const_cast<Transform*>(current));
}

void Transform::DetachChildren() {
    // SetParent removes the child from children_, so the loop must run over a copy.
    auto children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The index counts positions among the remaining siblings: moving A to 1 in A, B, C gives B,
    // A, C. Clamping after the erase lets any index through, with large ones meaning the end.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Engine::StructureChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDegrees) {
    Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
    // Turns the offset from the point, then the object itself by the same amount. At (2, 0, 0), a
    // turn of 90 degrees about y through the origin leads to (0, 0, -2).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

// Changes only the list; the child's parent_ still points here until the caller, SetParent, resets
// it.
void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    Engine::StructureChanged();
}

}  // namespace engine
