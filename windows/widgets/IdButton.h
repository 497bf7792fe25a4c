#pragma once
// A button that reports an integer id to a target object under a method name set on the prefab.
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class IdButton : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void OnClick();

    engine::Ref<engine::GameObject> Target;
    std::string Method;
    int32_t Id = 0;
};
