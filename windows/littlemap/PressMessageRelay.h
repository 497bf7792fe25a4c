#pragma once
// Turns a press on its object into a named message to another object, when the press begins (mode 1)
// or when it ends (mode 0).
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class PressMessageRelay : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> Target;
    std::string MethodName;
    int SendOn = 1;

    void OnPress(bool pressed);
};
