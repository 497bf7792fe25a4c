#pragma once
// A list record keyed by Key; the key arrives before the text.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"
#include "protocol/records/RecordText.h"

class InterListRecord : public ProtocolRecord {
public:
    RecordText Text{""};
    Relaxed<int32_t> Key;
    Relaxed<int32_t> Value1;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> Value4;
    Relaxed<int32_t> Value5;
    Relaxed<int32_t> Value6;
    Relaxed<int32_t> Value7;
    Relaxed<int32_t> Value8;
    Relaxed<int32_t> Value9;
    Relaxed<int32_t> Value10;
    Relaxed<int32_t> Value11;
    Relaxed<int32_t> Value12;
    Relaxed<int32_t> Value13;
    Relaxed<int32_t> Value14;
    Relaxed<int32_t> Value15;
    Relaxed<int32_t> Value16;
    Relaxed<int32_t> Value17;
    Relaxed<int32_t> Value18;
};
