#pragma once
// Which fields of a map entity's record the task panel reads for goods on the ground and companions.
#include <cstdint>

#include "protocol/records/InterCharacter.h"

namespace ground_item_values {
// The player who may pick the goods up; 0 lets anyone.
inline int32_t OwnerId(const InterCharacter& c) { return c.Value17.Get(); }
inline int32_t GoodsId(const InterCharacter& c) { return c.Value18.Get(); }
// A companion (kind 504) in state 1 opens the task panel query instead of being targeted.
inline int32_t StateValue(const InterCharacter& c) { return c.Value19.Get(); }
}  // namespace ground_item_values
