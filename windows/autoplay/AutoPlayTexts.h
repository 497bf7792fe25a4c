#pragma once
// Fixed texts of automatic play: map names where no item is used by itself, and the default lists of
// item names the 70 % rules accept.
#include <array>
#include <string_view>

namespace autoplay_texts {

// No automatic item use on a map whose name contains this.
inline constexpr std::string_view NoItemMapText = "Arena";
// No emergency item on a map whose name contains one of these.
inline constexpr std::array<std::string_view, 2> NoEmergencyMapTexts{"Duel", "Siege"};

inline constexpr std::string_view DefaultHpItemNames = "Small Healing Potion|Healing Potion|Great Healing Potion";
inline constexpr std::string_view DefaultMpItemNames = "Small Mana Potion|Mana Potion|Great Mana Potion";

}  // namespace autoplay_texts
