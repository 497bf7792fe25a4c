#pragma once
// Sends a message by name to a target (its own object when none) when the object is clicked,
// pressed, released or hovered; the argument is the object that was touched, or the fixed number the
// layout gives (one method serves a row of buttons: "SelectTab" with 0, 1, 2...).
#include <optional>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class UIButtonMessage : public engine::MonoBehaviour {
public:
    enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease };

    engine::Ref<engine::GameObject> target;
    std::string functionName;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;
    std::optional<int32_t> argument;

    void OnClick();
    void OnPress(bool pressed);
    void OnHover(bool over);
    static void DescribeMessages(engine::MessageTable& table);

private:
    void Send();
};
