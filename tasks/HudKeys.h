#pragma once
// The fixed keys of the HUD: the new-function banner's ten feature keys with their presentation, the
// function bar's button keys with the local event each posts, and the guide keys the server sends.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Vector3.h"

namespace hud_keys {

struct Feature {
    std::string_view key;
    std::string_view icon;  // sprite of the interface atlas
    std::optional<engine::Vector3> iconScale;  // none: the icon keeps its scale
    engine::Vector3 iconPosition;
    std::string_view title;  // the function's name, as a person reads it on the banner
};

// F1..F10; F10 is also the guide key G7.
inline constexpr Feature Features[] = {
    {"pack", "icon_1", engine::Vector3{44, 81, 1}, {-84, -40, -1}, "Pack"},
    {"pets", "icon_2", engine::Vector3{102, 85, 1}, {-84, -40, -1}, "Pets"},
    {"gems", "icon_3", engine::Vector3{79, 82, 1}, {-84, -40, -1}, "Gems"},
    {"arms", "icon_4", engine::Vector3{36, 86, 1}, {-84, -40, -1}, "Arms"},
    {"guild", "icon_5", engine::Vector3{104, 42, 1}, {-84, -28, -1}, "Guild"},
    {"wing", "icon_6", engine::Vector3{47, 69, 1}, {-84, -40, -1}, "Wings"},
    {"fort", "icon_7", engine::Vector3{41, 70, 1}, {-84, -40, -1}, "Fort"},
    {"duel", "icon_8", engine::Vector3{36, 78, 1}, {-84, -40, -1}, "Duel"},
    {"market", "icon_9", engine::Vector3{84, 80, 1}, {-84, -40, -1}, "Market"},
    {"rank", "icon_0", std::nullopt, {-84, -40, -1}, "Ranks"},
};

inline const Feature* FindFeature(std::string_view key) {
    for (const Feature& f : Features)
        if (f.key == key) return &f;
    return nullptr;
}

// Guide keys G1..G8 and the target slot (0..5 for T1..T6; -1 none) each leads to.
struct Guide {
    std::string_view key;
    int slot;
};
inline constexpr Guide Guides[] = {{"bags", 0}, {"arts", 1}, {"ride", 2}, {"forg", 3},
                                   {"pals", 4}, {"task", 1}, {"rank", 5}, {"map", -1}};
inline constexpr std::string_view GuideKey(int index) { return Guides[index].key; }  // index 0 is G1

inline const Guide* FindGuide(std::string_view key) {
    for (const Guide& g : Guides)
        if (g.key == key) return &g;
    return nullptr;
}

// The guide keys the server's mode 1 and 2 commands accept: G2, G3, G4, G5, G7, G8.
inline bool IsCommandGuideKey(std::string_view key) {
    for (int i : {1, 2, 3, 4, 6, 7})
        if (Guides[i].key == key) return true;
    return false;
}

// Button keys B1..B15 and the local event a click posts (-1: none of its own).
struct Button {
    std::string_view key;
    int32_t kind;
};
inline constexpr Button Buttons[] = {
    {"role", 0x0300},   {"skill", 0x0500},   {"friends", 0x0700}, {"mailbox", 0x0800}, {"forges", 0x0E00},
    {"look", -1},       {"map", 0x0A00},     {"setting", 0x0200}, {"bags", 0x0100},    {"shops", 0x0600},
    {"mount", 0x0400},  {"activity", 0x0C00}, {"task", 0x0C00},   {"rank", 0x2101},    {"guild", 0x3C00},
};
inline constexpr std::string_view InspectButtonKey = "look";  // B6: the view-character request instead
inline constexpr std::string_view MapButtonKey = "map";       // B7: restores the camera first
inline constexpr std::string_view SkillButtonKey = "skill";    // B2
inline constexpr std::string_view GuildButtonKey = "guild";    // B15

inline int32_t ButtonEvent(std::string_view key) {
    for (const Button& b : Buttons)
        if (b.key == key) return b.kind;
    return -1;
}

}  // namespace hud_keys
