/*
 * Keeps its integers as relaxed atomics, so another thread reads whole numbers but may see old and
 * new fields mixed.
 */
#pragma once
// A progress entry: nine values.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterProgressEntry : public ProtocolRecord {
public:
    Relaxed<int32_t> Value1;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> Value4;
    Relaxed<int32_t> Value5;
    Relaxed<int32_t> Value6;
    Relaxed<int32_t> Value7;
    Relaxed<int32_t> Value8;
    Relaxed<int32_t> Value9;
};
