#pragma once
// One conditional entry of a goods template: 36 integer properties, each also reachable by its
// number (1 to 36, the order the message fills them) and by its name.
#include <cstdint>
#include <string_view>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterGoodsTemplateEntry : public ProtocolRecord {
public:
    static constexpr int PropertyCount = 36;

    Relaxed<int32_t> Value01;               // 1
    Relaxed<int32_t> Value02;               // 2
    Relaxed<int32_t> ConditionKind;         // 3: 200 enhancement, 201 flag bit 3, 202 range-bonus sum, 203 level
    Relaxed<int32_t> Threshold;             // 4: compared with the condition's value
    Relaxed<int32_t> Value05;               // 5
    Relaxed<int32_t> Value06;               // 6
    Relaxed<int32_t> Value07;               // 7
    Relaxed<int32_t> Value08;               // 8
    Relaxed<int32_t> RangeLow1;             // 9
    Relaxed<int32_t> RangeHigh1;            // 10
    Relaxed<int32_t> RangeLow2;             // 11
    Relaxed<int32_t> RangeHigh2;            // 12
    Relaxed<int32_t> RangeLow3;             // 13
    Relaxed<int32_t> RangeHigh3;            // 14
    Relaxed<int32_t> RangeLow4;             // 15
    Relaxed<int32_t> RangeHigh4;            // 16
    Relaxed<int32_t> RangeLow5;             // 17
    Relaxed<int32_t> RangeHigh5;            // 18
    Relaxed<int32_t> SingleValue1;          // 19
    Relaxed<int32_t> SingleValue2;          // 20
    Relaxed<int32_t> SingleValue3;          // 21
    Relaxed<int32_t> SingleValue4;          // 22
    Relaxed<int32_t> PieceCount;            // 23
    Relaxed<int32_t> RatioValue;            // 24
    Relaxed<int32_t> TenthValue1;           // 25
    Relaxed<int32_t> TenthValue2;           // 26
    Relaxed<int32_t> TenthValue3;           // 27
    Relaxed<int32_t> TenthValue4;           // 28
    Relaxed<int32_t> Value29;               // 29
    Relaxed<int32_t> Value30;               // 30
    Relaxed<int32_t> Value31;               // 31
    Relaxed<int32_t> Value32;               // 32
    Relaxed<int32_t> PlainValue1;           // 33
    Relaxed<int32_t> PlainValue2;           // 34
    Relaxed<int32_t> PercentValue1;         // 35
    Relaxed<int32_t> PercentValue2;         // 36

    Relaxed<int32_t>* Property(int number);
    const Relaxed<int32_t>* Property(int number) const;
    // Null when no property has that name.
    Relaxed<int32_t>* Property(std::string_view name);
    const Relaxed<int32_t>* Property(std::string_view name) const;
    // The name of property 1 to 36; empty outside.
    static std::string_view PropertyName(int number);
};
