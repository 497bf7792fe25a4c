#pragma once
// Bonus lines of one equipment slot: fifteen integers, the first being the table key.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterEquipWindow : public ProtocolRecord {
public:
    static constexpr int FieldCount = 15;

    // Slot codes kept with the class; nothing reads them.
    static constexpr int32_t SlotCode1 = -4;
    static constexpr int32_t SlotCode2 = -6;
    static constexpr int32_t SlotCode3 = -8;
    static constexpr int32_t SlotCode4 = -10;
    static constexpr int32_t SlotCode5 = -11;
    static constexpr int32_t SlotCode6 = -12;
    static constexpr int32_t SlotCode7 = -13;
    static constexpr int32_t SlotCode8 = -14;
    static constexpr int32_t SlotCode9 = -18;
    static constexpr int32_t SlotCode10 = -20;

    Relaxed<int32_t> Key;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> RangeLow1;
    Relaxed<int32_t> RangeHigh1;
    Relaxed<int32_t> RangeLow2;
    Relaxed<int32_t> RangeHigh2;
    Relaxed<int32_t> RangeLow3;
    Relaxed<int32_t> RangeHigh3;
    Relaxed<int32_t> RangeLow4;
    Relaxed<int32_t> RangeHigh4;
    Relaxed<int32_t> RangeLow5;
    Relaxed<int32_t> RangeHigh5;
    Relaxed<int32_t> SingleValue1;
    Relaxed<int32_t> SingleValue2;

    // Field by its number in declaration order (the wire order), 1 to 15; null outside.
    Relaxed<int32_t>* Field(int number);
    const Relaxed<int32_t>* Field(int number) const;
    // Low and high value of bonus line 1 to 5; 0 outside.
    int32_t RangeLow(int line) const;
    int32_t RangeHigh(int line) const;
};
