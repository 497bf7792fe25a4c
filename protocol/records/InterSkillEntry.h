#pragma once
// One entry of the player's skill table; Id is the skill id and the table key.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterSkillEntry : public ProtocolRecord {
public:
    Relaxed<int32_t> Id;
    Relaxed<int32_t> ValueA;
    Relaxed<int32_t> ValueB;
    Relaxed<int32_t> ValueC;
    Relaxed<int32_t> ValueD;
};
