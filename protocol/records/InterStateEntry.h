#pragma once
// One entry of the player's entry table, keyed by Id. The Short fields arrive as 16-bit numbers.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"
#include "protocol/records/RecordText.h"

class InterStateEntry : public ProtocolRecord {
public:
    RecordText TextA;
    RecordText TextC;
    RecordText TextB{""};
    Relaxed<int32_t> Id;
    Relaxed<int32_t> ShortA;
    Relaxed<int32_t> ValueA;
    Relaxed<int32_t> ShortB;
    Relaxed<int32_t> ShortC;
    Relaxed<int32_t> ShortD;
    Relaxed<int32_t> ValueB;
    Relaxed<int32_t> ShortE;
};
