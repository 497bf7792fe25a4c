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

// Preference keys of the numbers, in pair order, and the prefix of the rule keys (prefix + index).
inline constexpr std::array<std::string_view, 12> SettingKeys{
    "AutoPlayHpHighPercent", "AutoPlayHpHighPause", "AutoPlayMpHighPercent", "AutoPlayMpHighPause",
    "AutoPlayHpLowPercent",  "AutoPlayHpLowPause",  "AutoPlayMpLowPercent",  "AutoPlayMpLowPause",
    "AutoPlaySparePercent",  "AutoPlaySpareValueA", "AutoPlayEmergencyHp",   "AutoPlaySpareValueB"};
inline constexpr std::string_view RuleKeyPrefix = "AutoPlayRule";
// An empty first value of a pair is stored as this.
inline constexpr std::string_view EmptyPercentText = "0";

}  // namespace autoplay_texts
