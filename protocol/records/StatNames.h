#pragma once
// What each stat is called wherever a person reads it: the item tips' stat lines, the character
// window's rows, the forge's options, the mount window, the item preview and the allotment panel all
// take their words from here, so one stat never shows under two names.
#include <array>
#include <string_view>

namespace stat_names {

// The five ranges, in the goods templates' and the player record's order (A .. E).
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view Magic = "Magic";
inline constexpr std::string_view Defence = "Defence";
inline constexpr std::string_view Resistance = "Resistance";
inline constexpr std::string_view Power = "Power";
// The two pools (current / maximum).
inline constexpr std::string_view Health = "Health";
inline constexpr std::string_view Mana = "Mana";
// The rates and single values.
inline constexpr std::string_view Accuracy = "Accuracy";
inline constexpr std::string_view Dodge = "Dodge";
inline constexpr std::string_view Critical = "Critical";
inline constexpr std::string_view Speed = "Speed";
inline constexpr std::string_view Slowness = "Slowness";
inline constexpr std::string_view Block = "Block";
inline constexpr std::string_view Pierce = "Pierce";
inline constexpr std::string_view Haste = "Haste";
inline constexpr std::string_view Evasion = "Evasion";
inline constexpr std::string_view Bonus = "Bonus";
// The character's own values.
inline constexpr std::string_view Luck = "Luck";
inline constexpr std::string_view Honour = "Honour";
inline constexpr std::string_view Merit = "Merit";
inline constexpr std::string_view TotalPower = "Total power";

// The range a profession fights with (warrior, mage, archer: 100, 101, 102).
inline constexpr std::array<std::string_view, 3> ProfessionRanges{Attack, Magic, Power};

inline constexpr std::array<std::string_view, 21> All{Attack, Magic,  Defence, Resistance, Power, Health,  Mana,
                                                       Accuracy, Dodge, Critical, Speed,     Slowness, Block, Pierce,
                                                       Haste,  Evasion, Bonus,  Luck,       Honour, Merit, TotalPower};

// Whether a caption is one of the names above.
constexpr bool IsStatName(std::string_view text) {
    for (std::string_view name : All)
        if (name == text) return true;
    return false;
}

}  // namespace stat_names
