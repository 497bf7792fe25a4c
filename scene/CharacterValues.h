#pragma once
// Where the map scene finds its values in a character record: the one list of which record field
// carries which look, colour or flag. Fields are relaxed atomics; texts carry their own locks.
#include <array>
#include <cstdint>
#include <string>

#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace character_values {

// The four look values: body, weapon, third layer, mount (for a ground object the first is the goods id).
inline std::array<int32_t, 4> Looks(const InterCharacter& c) {
    return {c.Value17.Get(), c.Value18.Get(), c.Value19.Get(), c.Value24.Get()};
}
// 0xRRGGBB; a record without a colour shows white.
inline int32_t NameColour(const InterCharacter& c) {
    const int32_t rgb = c.Value31.Get();
    return rgb > 0 ? rgb : 0xFFFFFF;
}
inline int32_t Rank(const InterCharacter& c) { return c.Value22.Get(); }
inline int32_t AppearanceCode(const InterCharacter& c) { return c.Value32.Get(); }
inline int32_t ValueA(const InterCharacter& c) { return c.Value56.Get(); }
inline int32_t ValueB(const InterCharacter& c) { return c.Value69.Get(); }
inline int32_t NameStyle(const InterCharacter& c) { return c.Value70.Get(); }
// Written by the task marker message (0x3F30), which raises the marker event.
inline int32_t TaskMarker(const InterCharacter& c) { return c.Value55.Get(); }


// ---- Name plates
inline std::string Title(const InterCharacter& c) { return c.ExtraTextC.Get(); }
inline std::string SubTitle(const InterCharacter& c) { return c.ExtraTextD.Get(); }
inline int32_t Model(const InterCharacter& c) { return c.Value74.Get(); }
inline int32_t MarkFlag(const InterCharacter& c) { return c.Value63.Get(); }
inline int32_t Badge(const InterCharacter& c) { return c.Value33.Get(); }
inline int32_t GroupRank(const InterCharacter& c) { return c.GroupValueA.Get(); }  // 102, 200, 1000 get a label
inline int32_t TeamId(const InterCharacter& c) { return c.Value60.Get(); }
inline int32_t CampId(const InterCharacter& c) { return c.Value62.Get(); }
inline int32_t PkValue(const InterCharacter& c) { return c.Value64.Get(); }
inline int32_t GreyValue(const InterCharacter& c) { return c.Value65.Get(); }
// The player's relation mode (102 team, 103 group, 104, 105 camp): which characters show friendly.
inline int32_t RelationMode(const InterPlayer& p) { return p.Value102.Get(); }
// The player's riding value: 1 riding with the first pose, 2 with the second, other not riding.
inline int32_t RidingValue(const InterPlayer& p) { return p.Value103.Get(); }
// The two values the riding check sends with its entity request.
inline std::array<int32_t, 2> RideRequestValues(const InterPlayer& p) { return {p.Value104.Get(), p.Value105.Get()}; }

// ---- Worn items
// The four enhancement values of an item; a set piece is complete when each is at least 130000 and
// ends in a digit of at least 4.
inline std::array<int32_t, 4> EnhancementValues(const InterStatRecord& r) {
    return {r.Value29.Get(), r.Value30.Get(), r.Value31.Get(), r.Value32.Get()};
}

}  // namespace character_values
