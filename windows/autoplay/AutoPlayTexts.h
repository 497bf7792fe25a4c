#pragma once
// Fixed texts of automatic play: map names where no item is used by itself, the default lists of item
// names the 70 % rules accept, preference keys, the button's looks and the status sprites.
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
// The button's two looks: A while automatic fighting from the button is off, B while it runs.
inline constexpr std::string_view ButtonLookA = "claim_off";
inline constexpr std::string_view ButtonLookB = "claim_on";
// The status indicator's sprites: fighting from the task flow (mode 2), from the button (mode 1, the
// corner map's fourth travel map text), a task target fight and the automatic task walk.
inline constexpr std::string_view StatusModeTwo = "auto_task_fight";
inline constexpr std::string_view StatusModeOne = "castle";
inline constexpr std::string_view StatusTaskFight = "auto_target_fight";
inline constexpr std::string_view StatusTaskWalk = "auto_task_walk";

// Methods run by name after a delay.
inline constexpr std::string_view StartAutoMethod = "StartAuto";
inline constexpr std::string_view EndPickupWalkMethod = "EndPickupWalk";
inline constexpr std::string_view PickupAtHeroMethod = "PickupAtHero";
inline constexpr std::string_view ClearPickupPendingMethod = "ClearPickupPending";
inline constexpr std::string_view PauseAndResumeMethod = "PauseAndResume";

// An empty first value of a pair is stored as this.
inline constexpr std::string_view EmptyPercentText = "0";

}  // namespace autoplay_texts
