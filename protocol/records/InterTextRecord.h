/*
 * Its three texts start unset and its integers at 0; each field locks or loads separately, so
 * reading several gives no common snapshot.
 */
#pragma once
// A text record of the current map.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"
#include "protocol/records/RecordText.h"

class InterTextRecord : public ProtocolRecord {
public:
    RecordText TextA;
    RecordText TextB;
    RecordText TextC;
    Relaxed<int32_t> Value1;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> Value4;
    Relaxed<int32_t> Value5;
};
