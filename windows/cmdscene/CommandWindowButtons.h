#pragma once
// Two buttons of window prefabs that ask the interface manager for its command windows 62 and 51.
#include <cstdint>

#include "platform/engine/MonoBehaviour.h"

class CommandWindowButtons : public engine::MonoBehaviour {
public:
    static constexpr int32_t FirstKind = 0x3504;
    static constexpr int32_t SecondKind = 0x3521;
    static void DescribeMessages(engine::MessageTable& table);
    void OpenFirst();
    void OpenSecond();
};
