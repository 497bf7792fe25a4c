#pragma once
// A second kind of text record of the current map. Its message fills Value2 and Value3; Value1 is
// never written or read by the client.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"
#include "protocol/records/RecordText.h"

class InterTextRecordB : public ProtocolRecord {
public:
    RecordText TextA;
    RecordText TextB;
    RecordText TextC;
    Relaxed<int32_t> Value1;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
};
