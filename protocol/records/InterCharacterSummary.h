#pragma once
// One character of the account's character list (the text arrives after the four integers).
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"
#include "protocol/records/RecordText.h"

class InterCharacterSummary : public ProtocolRecord {
public:
    RecordText Name;
    Relaxed<int32_t> Value1;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> Value4;
};
