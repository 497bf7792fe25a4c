#pragma once
// A zone of the current map: a centre cell and a range in cells (Manhattan distance).
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"
#include "protocol/records/RecordText.h"

class InterZoneEntry : public ProtocolRecord {
public:
    RecordText Name;
    Relaxed<int32_t> X;
    Relaxed<int32_t> Y;
    Relaxed<int32_t> Range;
};
