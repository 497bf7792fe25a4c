#pragma once
// The touch box of an interface object: a unit box scaled by the transform, moved by its centre.
// The interface camera hits the nearest enabled one under a touch.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {

class BoxCollider : public Behaviour {
public:
    BoxCollider();
    ~BoxCollider() override;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    bool isTrigger() const { return trigger_; }
    void SetIsTrigger(bool on) { trigger_ = on; }

    // Whether a ray along z through the world point (x, y) meets the box; hitZ gets the world z of its centre.
    bool HitTest(float x, float y, float& hitZ) const;

    // Every live collider, in creation order.
    static const std::vector<BoxCollider*>& All();

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
    bool trigger_ = false;
};

}  // namespace engine
