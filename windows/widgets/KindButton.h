#pragma once
// A button that sends one interface message kind, set on the prefab: the close of a window that has no
// component of its own, which ends it by its partner kind.
#include <cstdint>

#include "platform/engine/MonoBehaviour.h"

class KindButton : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void OnClick();

    int32_t Kind = 0;
};
