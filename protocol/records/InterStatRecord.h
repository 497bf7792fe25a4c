#pragma once
// One item instance (a bag, storage or equipped position): 57 integers, f0 to f56 in declaration order.
#include <array>
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterStatRecord : public ProtocolRecord {
public:
    static constexpr int FieldCount = 57;

    Relaxed<int32_t> Position{};            // f0: bag 0 to 48, other ranges, negative codes for equipped slots
    Relaxed<int32_t> GoodsId{};             // f1: goods template id; 0 or less is an empty entry
    Relaxed<int32_t> Value02{-1};           // f2
    Relaxed<int32_t> Capacity{};            // f3: maximum durability in thousandths, or uses per unit
    Relaxed<int32_t> Remaining{};           // f4: current durability in thousandths, or uses left
    Relaxed<int32_t> Valid{1};              // f5: 0 marks an expired item
    Relaxed<int32_t> SecondsLeft{};         // f6: remaining lifetime in seconds
    Relaxed<int32_t> Flags{};               // f7: bit flags
    Relaxed<int32_t> Enhancement{};         // f8: enhancement level
    Relaxed<int32_t> EnhanceCount{};        // f9
    Relaxed<int32_t> RangeBonus1{};         // f10
    Relaxed<int32_t> RangeBonus2{};         // f11
    Relaxed<int32_t> RangeBonus3{};         // f12
    Relaxed<int32_t> RangeBonus4{};         // f13
    Relaxed<int32_t> RangeBonus5{};         // f14
    Relaxed<int32_t> SingleBonus1{};        // f15
    Relaxed<int32_t> SingleBonus2{};        // f16
    Relaxed<int32_t> RangeExtra1{};         // f17
    Relaxed<int32_t> RangeExtra2{};         // f18
    Relaxed<int32_t> RangeExtra3{};         // f19
    Relaxed<int32_t> RangeExtra4{};         // f20
    Relaxed<int32_t> RangeExtra5{};         // f21
    Relaxed<int32_t> NetBonus{};            // f22
    Relaxed<int32_t> Value23{};             // f23
    Relaxed<int32_t> Value24{};             // f24
    Relaxed<int32_t> AltAttrValue{};        // f25: attribute slot shown for other characters
    Relaxed<int32_t> AltAttrKind{};         // f26
    Relaxed<int32_t> AttrValue{};           // f27: attribute slot shown for the own items
    Relaxed<int32_t> AttrKind{};            // f28
    Relaxed<int32_t> Value29{};             // f29
    Relaxed<int32_t> Value30{};             // f30
    Relaxed<int32_t> Value31{};             // f31
    Relaxed<int32_t> Value32{};             // f32
    Relaxed<int32_t> Value33{};             // f33
    Relaxed<int32_t> SingleBonus3{};        // f34
    Relaxed<int32_t> SingleBonus4{};        // f35
    Relaxed<int32_t> ExtraValue{};          // f36
    Relaxed<int32_t> Value37{};             // f37
    Relaxed<int32_t> Value38{};             // f38
    Relaxed<int32_t> Value39{};             // f39
    Relaxed<int32_t> Value40{};             // f40
    Relaxed<int32_t> Value41{};             // f41
    Relaxed<int32_t> Value42{};             // f42
    Relaxed<int32_t> Value43{};             // f43
    Relaxed<int32_t> Value44{};             // f44
    Relaxed<int32_t> Value45{};             // f45
    Relaxed<int32_t> Value46{};             // f46
    Relaxed<int32_t> Value47{};             // f47
    Relaxed<int32_t> Value48{};             // f48
    Relaxed<int32_t> Value49{};             // f49
    Relaxed<int32_t> StackCount{};          // f50: units in the stack
    Relaxed<int32_t> Socket1{};             // f51: goods ids of socketed gems
    Relaxed<int32_t> Socket2{};             // f52
    Relaxed<int32_t> Socket3{};             // f53
    Relaxed<int32_t> Socket4{};             // f54
    Relaxed<int32_t> Value55{};             // f55
    Relaxed<int32_t> Rating{};              // f56

    // Back to the values of a new record (f2 -1, f5 1, all else 0), for a record reused for display.
    void Reset();

    // Field fN by its index N, 0 to 56 (messages fill them by index); null outside.
    Relaxed<int32_t>* Field(int index);
    const Relaxed<int32_t>* Field(int index) const;
    // Range bonus and range extra of range 1 to 5, and the socketed gem of socket 1 to 4; 0 outside.
    int32_t RangeBonus(int range) const;
    int32_t RangeExtra(int range) const;
    int32_t Socket(int socket) const;
};
