#pragma once
// Moves a target (its own object when unset) with the touch that drags it, unless blocked.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Transform;
}

class UIDragObject : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 scale{1, 1, 0};  // which axes follow the touch
    bool blocked = false;

    bool pressed() const { return pressed_; }
    void OnPress(bool down);
    void OnDrag(engine::Vector2 delta);
    static void DescribeMessages(engine::MessageTable& table);

private:
    bool pressed_ = false;
};
