#pragma once
// Springs a panel's transform to a target position, moving its clip range the other way so the
// visible area stays on screen; disables itself on arrival.
#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}

class UISpringPanel : public engine::MonoBehaviour {
public:
    engine::Vector3 target;
    float strength = 10;
    std::function<void()> onFinished;

    // Finds or adds the spring on the object, aims it and enables it.
    static UISpringPanel* Begin(engine::GameObject* object, engine::Vector3 target, float strength);
    static void DescribeMessages(engine::MessageTable&) {}

protected:
    void Update() override;
};
