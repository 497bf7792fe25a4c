/*
 * Keeps a list of live colliders and tests a world point against a collider's face as seen along
 * z. Constructor and destructor maintain the list.
 */
#include "platform/ui/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {
std::vector<BoxCollider*>& Registry() {
    // Created on first use, so it exists before the first collider registers, even one built
    // during static initialisation.
    static std::vector<BoxCollider*> all;
    return all;
}
}  // namespace

BoxCollider::BoxCollider() { Registry().push_back(this); }

BoxCollider::~BoxCollider() {
    auto& all = Registry();
    // remove keeps the order of the rest. Don't create or destroy colliders while looping over
    // All(), which returns this same vector.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<BoxCollider*>& BoxCollider::All() { return Registry(); }

bool BoxCollider::HitTest(float x, float y, float& hitZ) const {
    const float hx = size_.x / 2, hy = size_.y / 2;
    if (hx == 0 || hy == 0) return false;
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    // The box's face turned into the world; the point is inside when it is on one side of every edge.
    const Vector3 c[4] = {toWorld.MultiplyPoint3x4({center_.x - hx, center_.y - hy, center_.z}),
                          toWorld.MultiplyPoint3x4({center_.x + hx, center_.y - hy, center_.z}),
                          toWorld.MultiplyPoint3x4({center_.x + hx, center_.y + hy, center_.z}),
                          toWorld.MultiplyPoint3x4({center_.x - hx, center_.y + hy, center_.z})};
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % 4];
        // For a 100 by 40 box at the origin, (30, 10) gives four positive values, while (60, 10)
        // gives -400 at the right edge.
        const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (cross > 0) ++positive;
        if (cross < 0) ++negative;
    }
    if (positive > 0 && negative > 0) return false;
    // All zero means the face is seen edge-on, with the point in line with it.
    if (positive == 0 && negative == 0) return false;
    hitZ = toWorld.MultiplyPoint3x4(center_).z;
    return true;
}

}  // namespace engine
