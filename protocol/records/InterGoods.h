#pragma once
// One goods entry: ten integers, the first being the goods id (the key of the player's goods table).
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterGoods : public ProtocolRecord {
public:
    static constexpr int FieldCount = 10;

    Relaxed<int32_t> Id;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> Value4;
    Relaxed<int32_t> Value5;
    Relaxed<int32_t> Value6;
    Relaxed<int32_t> Value7;
    Relaxed<int32_t> Value8;
    Relaxed<int32_t> Value9;
    Relaxed<int32_t> Value10;

    // Field by its number in declaration order, 1 to 10 (messages fill them by number); null outside.
    Relaxed<int32_t>* Field(int number);
    const Relaxed<int32_t>* Field(int number) const;
};
