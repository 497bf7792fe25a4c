#pragma once
// Sends a named message to a target object when its own object is clicked, pressed or released, so
// that a prefab wires a button to another object without code of its own.
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MessageButton : public engine::MonoBehaviour {
public:
    enum Trigger : int32_t { OnClick = 0, OnRelease = 1, OnPress = 2 };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void OnClickMessage();
    void OnPressMessage(bool pressed);
    void Send();

    engine::Ref<engine::GameObject> Target;
    std::string MethodName;
    engine::Ref<engine::GameObject> Argument;  // passed along when set
    int32_t When = OnClick;
};
