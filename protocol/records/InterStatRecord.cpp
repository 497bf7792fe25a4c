/*
 * Gives the item record's named integers a second access path by number. One table of member
 * pointers maps a field number to its member; Field reads it, and Reset and the range and socket
 * getters go through Field.
 */
#include "protocol/records/InterStatRecord.h"

namespace {

// An entry's place is its field number, so the order must match f0 to f56. A dropped line still
// compiles, but shifts the later fields and leaves a null member pointer at the end.
constexpr std::array<Relaxed<int32_t> InterStatRecord::*, InterStatRecord::FieldCount> kStatFields = {
    &InterStatRecord::Position,
    &InterStatRecord::GoodsId,
    &InterStatRecord::Value02,
    &InterStatRecord::Capacity,
    &InterStatRecord::Remaining,
    &InterStatRecord::Valid,
    &InterStatRecord::SecondsLeft,
    &InterStatRecord::Flags,
    &InterStatRecord::Enhancement,
    &InterStatRecord::EnhanceCount,
    &InterStatRecord::RangeBonus1,
    &InterStatRecord::RangeBonus2,
    &InterStatRecord::RangeBonus3,
    &InterStatRecord::RangeBonus4,
    &InterStatRecord::RangeBonus5,
    &InterStatRecord::SingleBonus1,
    &InterStatRecord::SingleBonus2,
    &InterStatRecord::RangeExtra1,
    &InterStatRecord::RangeExtra2,
    &InterStatRecord::RangeExtra3,
    &InterStatRecord::RangeExtra4,
    &InterStatRecord::RangeExtra5,
    &InterStatRecord::NetBonus,
    &InterStatRecord::Value23,
    &InterStatRecord::Value24,
    &InterStatRecord::AltAttrValue,
    &InterStatRecord::AltAttrKind,
    &InterStatRecord::AttrValue,
    &InterStatRecord::AttrKind,
    &InterStatRecord::Value29,
    &InterStatRecord::Value30,
    &InterStatRecord::Value31,
    &InterStatRecord::Value32,
    &InterStatRecord::Value33,
    &InterStatRecord::SingleBonus3,
    &InterStatRecord::SingleBonus4,
    &InterStatRecord::ExtraValue,
    &InterStatRecord::Value37,
    &InterStatRecord::Value38,
    &InterStatRecord::Value39,
    &InterStatRecord::Value40,
    &InterStatRecord::Value41,
    &InterStatRecord::Value42,
    &InterStatRecord::Value43,
    &InterStatRecord::Value44,
    &InterStatRecord::Value45,
    &InterStatRecord::Value46,
    &InterStatRecord::Value47,
    &InterStatRecord::Value48,
    &InterStatRecord::Value49,
    &InterStatRecord::StackCount,
    &InterStatRecord::Socket1,
    &InterStatRecord::Socket2,
    &InterStatRecord::Socket3,
    &InterStatRecord::Socket4,
    &InterStatRecord::Value55,
    &InterStatRecord::Rating,
};

}  // namespace

Relaxed<int32_t>* InterStatRecord::Field(int index) {
    if (index < 0 || index >= FieldCount) return nullptr;
    return &(this->*kStatFields[index]);
}

const Relaxed<int32_t>* InterStatRecord::Field(int index) const {
    // The non-const overload only forms an address, so nothing is changed through the cast.
    return const_cast<InterStatRecord*>(this)->Field(index);
}

void InterStatRecord::Reset() {
    for (int index = 0; index < FieldCount; ++index) Field(index)->Set(0);
    // These two stores must follow the loop, which has just zeroed both fields.
    Value02 = -1;
    Valid = 1;
}

int32_t InterStatRecord::RangeBonus(int range) const {
    // Range 1 is f10 and range 5 is f14; the check also means Field cannot return null here.
    return range >= 1 && range <= 5 ? Field(9 + range)->Get() : 0;
}

int32_t InterStatRecord::RangeExtra(int range) const {
    // Range 1 is f17, range 5 is f21.
    return range >= 1 && range <= 5 ? Field(16 + range)->Get() : 0;
}

int32_t InterStatRecord::Socket(int socket) const {
    // Socket 4 reads f54; 5 would reach Value55.
    return socket >= 1 && socket <= 4 ? Field(50 + socket)->Get() : 0;
}
