#pragma once
// A slot entry of a character's slot table (slot numbers 0 to 36).
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterSlotEntry : public ProtocolRecord {
public:
    Relaxed<int32_t> SlotValueA;
    Relaxed<int32_t> SlotValueB;
    Relaxed<int32_t> SlotValueC;
};
