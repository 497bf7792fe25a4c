#pragma once
// What the status panel and the command tab rows share: where the player's marked value lives, and the
// cleaning of names (every occurrence of the first server tag is removed).
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/records/InterPlayer.h"
#include "scene/CharacterValues.h"

namespace hud_texts {

// A server tag in square brackets before or after a name ("[S3]Name").
inline constexpr std::string_view NameCleanupPattern = R"(\[[^\]]*\])";

// The player's marked value (the value the name plates colour the name by).
inline int32_t MarkedValue(const InterPlayer& player) { return character_values::PkValue(player); }

// The name with every occurrence of the pattern's first match removed (unchanged without a match).
std::string CleanName(const std::string& name);

}  // namespace hud_texts
