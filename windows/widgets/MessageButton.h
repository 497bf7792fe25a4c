#pragma once
// Sends a named message to a target object when its own object is clicked, pressed or released, so
// that a prefab wires a button to another object without code of its own. The argument is the object
// set in the prefab, or by its kind: a number, the name of the button's own object, or that object.
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MessageButton : public engine::MonoBehaviour {
public:
    enum Trigger : int32_t { OnClick = 0, OnRelease = 1, OnPress = 2 };
    // What goes with the message: the Argument object when set (PrefabObject), the Number, the own
    // object's name or the own object. Another kind sends nothing.
    enum ArgumentKind : int32_t { PrefabObject = -1, NumberArgument = 0, OwnName = 1, OwnObject = 2 };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void OnClickMessage();
    void OnPressMessage(bool pressed);
    void Send();

    engine::Ref<engine::GameObject> Target;
    std::string MethodName;
    engine::Ref<engine::GameObject> Argument;  // passed along when set
    int32_t When = OnClick;
    int32_t Kind = PrefabObject;
    float Number = 0;
};
