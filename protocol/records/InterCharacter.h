#pragma once
// Public state of one character: each character in view, the inspected character, and (through
// InterPlayer) the local player. The receive thread fills it; integer fields are relaxed atomics,
// texts and references carry their own locks, and the tables and lists are guarded by Monitor().
#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/RecordRef.h"
#include "protocol/records/RecordTable.h"
#include "protocol/records/RecordText.h"
#include "protocol/records/Relaxed.h"

class InterGoods;
class InterMountState;
class InterSlotEntry;
class InterStatRecord;

class InterCharacter : public ProtocolRecord {
public:
    static constexpr int32_t OwnKind = 999;
    static constexpr int32_t HiddenCell = -10000;
    static constexpr int32_t HidingSlot = 16;
    static constexpr int32_t LastSlot = 36;

    RecordText Name;
    // Goods of the inspected character; guarded by Monitor().
    std::vector<std::shared_ptr<InterGoods>> GoodsList;
    RecordText GroupName{""};  // empty when none
    RecordText ExtraTextA{""};
    RecordText ExtraTextB{""};
    // Slot number 0 to 36 -> slot entry; guarded by Monitor().
    RecordTable<int32_t, std::shared_ptr<InterSlotEntry>> SlotTable;
    // Item records of a character in view by key; guarded by Monitor().
    RecordTable<int32_t, std::shared_ptr<InterStatRecord>> ExtraTableA;
    RecordRef<InterMountState> MountState;  // mount of a character in view
    RecordText ExtraTextC{""};
    RecordText ExtraTextD{""};
    RecordText ExtraTextE{""};
    // Guarded by Monitor().
    RecordTable<int32_t, int32_t> ExtraTableB;
    RecordText ExtraTextF{""};
    RecordText ExtraTextG{""};
    Relaxed<uint32_t> Id;  // key of the map-info tables
    Relaxed<int32_t> Kind{};  // 999 marks the local player's own record
    Relaxed<int32_t> Value17{};
    Relaxed<int32_t> Value18{};
    Relaxed<int32_t> Value19{};
    Relaxed<int32_t> ClassExtra{};
    Relaxed<int32_t> ClassCode{};  // 100, 101 or 102
    Relaxed<int32_t> Value22{};
    Relaxed<int32_t> Value23{};
    Relaxed<int32_t> Value24{};
    Relaxed<int32_t> MountValue{};  // fourth value of the mount template in use
    Relaxed<int32_t> CellX{};  // map cell
    Relaxed<int32_t> CellY{};
    Relaxed<int32_t> Direction{};
    Relaxed<int32_t> BarACurrent{};
    Relaxed<int32_t> BarBCurrent{};
    Relaxed<int32_t> Value31{};
    Relaxed<int32_t> Value32{};
    Relaxed<int32_t> Value33{};
    Relaxed<int32_t> Value34{};
    Relaxed<int32_t> Value35{};
    Relaxed<int32_t> Value36{};
    Relaxed<int32_t> Value37{};
    Relaxed<int32_t> BarAMax{};  // maximum of BarACurrent
    Relaxed<int32_t> BarBMax{};  // maximum of BarBCurrent
    Relaxed<int32_t> Value40{};
    Relaxed<int32_t> Value41{};
    Relaxed<int32_t> Value42{};
    Relaxed<int32_t> Value43{};
    Relaxed<int32_t> Value44{};
    Relaxed<int32_t> Value45{};
    Relaxed<int32_t> Value46{};
    Relaxed<int32_t> Value47{};
    Relaxed<int32_t> Value48{};
    Relaxed<int32_t> Value49{};
    Relaxed<int32_t> Value50{};
    Relaxed<int32_t> Value51{};
    Relaxed<int32_t> Value52{};
    Relaxed<int32_t> Value53{};
    Relaxed<int32_t> Value54{};
    Relaxed<int32_t> Value55{};
    Relaxed<int32_t> Value56{};
    Relaxed<int32_t> GroupId{};
    Relaxed<int32_t> GroupValueA{};
    Relaxed<int32_t> GroupValueB{};
    Relaxed<int32_t> Value60{};
    Relaxed<int32_t> Value61{};
    Relaxed<int32_t> Value62{};
    Relaxed<int32_t> Value63{};
    Relaxed<int32_t> Value64{};
    Relaxed<int32_t> Value65{};
    Relaxed<int32_t> Value66{};
    Relaxed<int32_t> Level{};
    Relaxed<int32_t> Value68{};
    Relaxed<int32_t> Value69{};
    Relaxed<int32_t> Value70{};
    Relaxed<int32_t> Value71{};
    Relaxed<int32_t> Value72{};
    Relaxed<int32_t> CurrencyA{};
    Relaxed<int32_t> Value74{};
    Relaxed<bool> Hidden{false};  // set once a position getter found the hidden condition; never cleared
    Relaxed<int32_t> Value76{};
    Relaxed<int32_t> Value77{};
    Relaxed<int32_t> Value78{108};
    InterCharacter();
    ~InterCharacter() override;

    // The map cell, or HiddenCell once the character is hidden: a non-own character whose slot 16
    // holds an entry with SlotValueB above 0 becomes hidden for good.
    int32_t GetVisibleCellX();
    int32_t GetVisibleCellY();
    int32_t GetKind() const { return Kind; }
    int32_t GetValue61() const { return Value61; }
    // Whether SlotTable holds an entry under slot whose SlotValueB is above 1.
    bool HasSlotCountAbove1(int32_t slot) const;

private:
    bool CheckHidden();
};
