#pragma once
// Definition of one goods kind, keyed by Id in the session's goods template table, together with
// the static helpers that classify goods ids and item positions. The helpers are pure functions of
// their arguments and the fixed id list; the registered goods table is the only static data that
// changes, and it has its own monitor.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/RecordTable.h"
#include "protocol/records/RecordText.h"
#include "protocol/records/Relaxed.h"

class InterGoodsTemplateEntry;
class IntegerTable;

class InterGoodsTemplate : public ProtocolRecord {
public:
    static constexpr int IntegerCount = 46;

    RecordText Name;
    RecordText Text;
    // Conditional entries in arrival order; guarded by Monitor().
    std::vector<std::shared_ptr<InterGoodsTemplateEntry>> Entries;
    Relaxed<int32_t> Id;                     // integer 1
    Relaxed<int32_t> IconId;                 // 2
    Relaxed<int32_t> Price;                  // 3
    Relaxed<int32_t> Value07;                // 4
    Relaxed<int32_t> Tier;                   // 5
    Relaxed<int32_t> Capacity;               // 6: uses of one unit, or maximum durability in thousandths
    Relaxed<int32_t> ClassRequirement;       // 7: class code 100, 101 or 102; 0 = none
    Relaxed<int32_t> LevelRequirement;       // 8
    Relaxed<int32_t> Value68Requirement;     // 9: 0 = none
    Relaxed<int32_t> Value13;                // 10
    Relaxed<int32_t> ClassExtraRequirement;  // 11
    Relaxed<int32_t> RangeLow1;              // 12
    Relaxed<int32_t> RangeHigh1;             // 13
    Relaxed<int32_t> RangeLow2;              // 14
    Relaxed<int32_t> RangeHigh2;             // 15
    Relaxed<int32_t> RangeLow3;              // 16
    Relaxed<int32_t> RangeHigh3;             // 17
    Relaxed<int32_t> RangeLow4;              // 18
    Relaxed<int32_t> RangeHigh4;             // 19
    Relaxed<int32_t> RangeLow5;              // 20
    Relaxed<int32_t> RangeHigh5;             // 21
    Relaxed<int32_t> NetPlus;                // 22
    Relaxed<int32_t> NetMinus;               // 23
    Relaxed<int32_t> SingleValue1;           // 24
    Relaxed<int32_t> SingleValue2;           // 25
    Relaxed<int32_t> RatioValue;             // 26
    Relaxed<int32_t> TenthValue1;            // 27
    Relaxed<int32_t> TenthValue2;            // 28
    Relaxed<int32_t> TenthValue3;            // 29
    Relaxed<int32_t> TenthValue4;            // 30
    Relaxed<int32_t> Value34;                // 36
    Relaxed<int32_t> Value35;                // 37
    Relaxed<int32_t> Value36;                // 38
    Relaxed<int32_t> Value37;                // 39
    Relaxed<int32_t> PlainValue1;            // 40
    Relaxed<int32_t> PlainValue2;            // 41
    Relaxed<int32_t> PercentValue1;          // 42
    Relaxed<int32_t> PercentValue2;          // 43
    Relaxed<int32_t> MultiUse;               // 44
    Relaxed<int32_t> TypeCode;               // 31
    Relaxed<int32_t> TypeValue1;             // 32
    Relaxed<int32_t> TypeValue2;             // 33
    Relaxed<int32_t> LinkedId;               // 34: id of a linked goods template
    Relaxed<int32_t> LinkedValue;            // 35
    Relaxed<int32_t> Rating;                 // 45
    Relaxed<int32_t> Quality;                // 46: 1 to 5 select the colour of the name

    InterGoodsTemplate();
    ~InterGoodsTemplate() override;

    // The field that takes the message's integer 1 to 46 (the comments above); null outside.
    Relaxed<int32_t>* Integer(int number);
    const Relaxed<int32_t>* Integer(int number) const;
    // Low and high value of range 1 to 5; 0 outside.
    int32_t RangeLow(int range) const;
    int32_t RangeHigh(int range) const;

    // Item positions.
    static int32_t BagSlotCount();
    static bool IsBagPosition(int32_t position);
    static bool IsBagOrEquippedPosition(int32_t position);
    static bool IsPositionFromMinus48(int32_t position);
    static bool IsStoragePosition(int32_t position, int32_t extra);
    static bool IsPositionFrom2000(int32_t position);
    static bool IsEquippedPosition(int32_t position);

    // Goods ids; several ranges overlap, and callers apply the predicates in their own order.
    static bool IsEquipmentId(int32_t id);
    static bool IsItemId(int32_t id);
    static bool IsIdFrom120001(int32_t id);
    static bool IsIdFrom130000(int32_t id);
    static bool IsIdFrom150000(int32_t id);
    static bool IsIdFrom20001(int32_t id);
    static bool IsIdFrom30001(int32_t id);
    static bool IsIdFrom30001To129998(int32_t id);
    static bool IsIdFrom10001To10006Or10041(int32_t id);
    static bool IsIdFrom19016(int32_t id);
    static bool IsIdFrom80001(int32_t id);
    static bool IsIdFrom310001(int32_t id);
    static bool IsIdInFixedList(int32_t id);
    static bool IsRegisteredId(int32_t id);

    // The goods ids treated like the ranges of IsIdInFixedList.
    static const std::array<int32_t, 18>& FixedIds();

    // Goods ids registered by the server, each with its small table of named integers. It outlives
    // every session; whoever reads or changes it holds its monitor.
    class RegisteredGoodsTable : public ProtocolRecord {
    public:
        RecordTable<int32_t, std::shared_ptr<IntegerTable>> Entries;
    };
    static RegisteredGoodsTable& RegisteredGoods();
};
