#pragma once
// Where the target and inspect windows find their values in a character record. The record keeps the
// protocol's numbered names; this is the one place that says which number is which value of these
// windows (docs/target.md lists them).
#include <cstdint>

#include "protocol/records/InterCharacter.h"

namespace viewed_values {

// The character snapshot (0x3291) writes these.
inline int32_t Profession(const InterCharacter& c) { return c.ClassCode; }          // 100, 101, 102
inline int32_t AppearanceGroup(const InterCharacter& c) { return c.ClassExtra; }    // 200 or 201
inline int32_t BodyKind(const InterCharacter& c) { return c.ClassExtra; }           // 201: the second body picture
inline int32_t Rank(const InterCharacter& c) { return c.Value53; }                  // 0: none
inline int32_t MarkedValue(const InterCharacter& c) { return c.Value68; }
inline int32_t ShownValue(const InterCharacter& c) { return c.Value77; }
inline int32_t BadgeFlag(const InterCharacter& c) { return c.Value22; }
inline int32_t BadgeCode(const InterCharacter& c) { return c.Value31; }
inline int32_t Balance(const InterCharacter& c) { return c.CurrencyA; }
inline int32_t Affiliation(const InterCharacter& c) { return c.GroupId; }           // 0: none
// A map object that cannot be worked on now has state 1.
inline int32_t ObjectState(const InterCharacter& c) { return c.Value19; }

}  // namespace viewed_values
