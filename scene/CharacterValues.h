#pragma once
// Where the map scene finds its values in a character record: the one list of which record field
// carries which look, colour or flag. Fields are relaxed atomics; texts carry their own locks.
#include <array>
#include <cstdint>

#include "protocol/records/InterCharacter.h"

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
inline int32_t TaskMarker(const InterCharacter& c) { return c.Value35.Get(); }

}  // namespace character_values
