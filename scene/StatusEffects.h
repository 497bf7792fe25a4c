#pragma once
// Timed status effects of characters: the actor's status-group flags, the hero's status icons (through
// the status bar's seam) and the status visual (action 412) on a first-time type-0 effect. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ActorObject;
namespace engine {
class Prefab;
}
class KeyedTable;

namespace status_effects {

inline constexpr std::string_view VisualText = "status";
inline constexpr int32_t MaxType = 46;

// One status effect of a character record: type 0-46, remaining seconds, value.
struct StatusEffect {
    int32_t Type = 0;
    int32_t Seconds = 0;
    int32_t Value = 0;
};

// The hero's status icon bar: the interface's StatusIconBar fills it when it wakes and empties it when it
// goes; an empty seam does nothing.
struct StatusBarSeam {
    std::function<void(const std::string& sprite, int32_t type, const std::string& text, float seconds)> SetIcon;
    std::function<void(const std::string& sprite, int32_t type, const std::string& text, float seconds)> RestoreIcon;
    std::function<void(int32_t type)> RemoveIcon;
    std::function<void()> MarkAllRemoved;
    std::function<void()> Refresh;
};
StatusBarSeam& StatusBar();

// The words the descriptions are made of: one description per type, the two further descriptions of
// type 6, the five attribute names of the range forms and the fixed texts of each form.
struct StatusTexts {
    std::array<std::string, MaxType + 1> Descriptions;
    std::array<std::string, 2> PairDescriptions;  // type 6's second and third lines
    std::array<std::string, 5> Attributes;
    std::string Unit = "points";
    std::string Closing = ")";
    std::string PercentSuffix = "%";
    std::string Label = "bonus: ";
    std::string FactorPrefix = "x";
    std::string FactorSuffix;
    std::string Separator = "\n";
    std::string RangeSeparator = " - ";
    std::string ClosingValueLabel = "up to ";
    std::string TotalSuffix = " in all";
    std::string ClosingDescription;
    std::array<std::string, 2> DoubleTexts;  // the two fixed texts of types 42-46, each before a unit
};
StatusTexts& Texts();
// The ten bases of the range forms: low and high for attribute 1, then for 2 .. 5. A range line shows
// the value times its low and its high base.
std::array<int32_t, 10>& RangeBases();

// The icon sprite of a type; empty for types without an icon.
std::string IconSprite(int32_t type);
// The description text of an effect by its type's form.
std::string Describe(const StatusEffect& effect);

// Sets the type's group flag and, for the hero, its icon; true when a type-0 effect is new.
bool AddStatusIcon(bool forHero, int32_t type, const StatusEffect& effect, ActorObject* actor, bool firstShown,
                   bool replace);
void ClearGroupFlags(int32_t type, ActorObject& actor);
inline constexpr int32_t AuraGoodsId = 50103;
// The prefab of the item aura; no aura shows without it.
std::shared_ptr<engine::Prefab>& AuraPrefab();
// The item aura of an actor wearing goods 50103 at position -10 or -11; removed when it wears none.
void ShowStatusIcons(ActorObject& actor);
// The player's item icons for the worn goods 50103-50111 (50106 has none).
void ClearStatusIcons();
// Scene kind 0x8112.
void OnStatusChanged(const KeyedTable& payload);
// Rebuilds an entity's status from its record (creation of another player, the hero on map entry).
void ShowEntityStatus(uint32_t id);

}  // namespace status_effects
