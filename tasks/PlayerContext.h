#pragma once
// The fixed tables that describe the player's skills: one row of seven integers per skill, and the
// label of each skill id (the name part of its list entry). Constant data of the client, filled once.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "tasks/TaskShared.h"

class PlayerContext {
public:
    static constexpr int SkillRows = 29;
    static constexpr int SkillColumns = 7;
    // Columns: 0 skill id, 1 icon number, 2 level needed to learn, 3 and 4 list values, 5 per-stage
    // increment and 6 base of the value shown while the skill is not learned.
    using SkillRow = std::array<int32_t, SkillColumns>;

    PlayerContext() = delete;

    static inline auto& LabelMap = TaskShared.LabelMap;
    static const std::array<SkillRow, SkillRows> SkillTable;
    static inline auto& LabelMapFilled = TaskShared.LabelMapFilled;

    // Adds the labels the first time; later calls change nothing.
    static void FillLabelMap();
    // Whether a row's skill belongs to a profession (100, 101, 102); no row applies to other codes.
    static bool AppliesTo(int32_t skillId, int32_t profession);
    // The row of a skill id; nullptr when the table has none.
    static const SkillRow* FindRow(int32_t skillId);
    // The label of a skill id; empty when there is none (or before FillLabelMap).
    static std::string Label(int32_t skillId);
};
