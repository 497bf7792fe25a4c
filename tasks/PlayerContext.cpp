/*
 * Answers which skills a profession has, what a skill is called and which numbers describe it.
 * SkillTable is ready to read at once, while the names first have to be copied by FillLabelMap
 * into the shared LabelMap, keyed by the id's decimal text. SkillPanel does that before it walks
 * SkillTable, filters the rows with AppliesTo and asks Label for the names.
 */
#include "tasks/PlayerContext.h"

#include <string_view>
#include <utility>

namespace {

struct LabelEntry {
    int32_t id;
    std::string_view label;
};

// The skills' names as the skill panel shows them, in the order they are added.
constexpr LabelEntry kLabels[] = {
    {100, "Hit"},   {101, "Slash"}, {102, "Guard"}, {103, "Roar"},  {104, "Rage"},  {105, "Spin"},  {106, "Rush"},
    {107, "Taunt"}, {108, "Bash"},  {401, "Bolt"},  {402, "Frost"}, {403, "Flame"}, {404, "Storm"}, {405, "Comet"},
    {406, "Ward"},  {407, "Blink"}, {408, "Drain"}, {409, "Nova"},  {410, "Chain"}, {411, "Focus"}, {412, "Orb"},
    {413, "Mana"},  {414, "Aura"},  {501, "Heal"},  {502, "Bless"}, {503, "Purge"}, {504, "Totem"}, {505, "Soul"},
    {506, "Aegis"}, {507, "Renew"}, {508, "Smite"}, {509, "Calm"},  {510, "Hymn"},  {511, "Grace"}, {512, "Halo"},
    {513, "Wish"},  {514, "Rise"},  {800, "Mount"}, {109, "Stomp"},
};
// Adding or dropping a label stops the build until this count is changed too; a repeated id is not
// noticed here.
static_assert(std::size(kLabels) == 39);

}  // namespace

// id, icon, learn level, list values, per-stage increment, base value.
const std::array<PlayerContext::SkillRow, PlayerContext::SkillRows> PlayerContext::SkillTable{{
    {100, 1, 1, 0, 1, 0, 10},    {101, 2, 2, 1, 1, 5, 30},    {102, 3, 5, 1, 2, 4, 25},    {103, 4, 10, 2, 2, 3, 20},
    {104, 5, 15, 2, 3, 6, 40},   {105, 6, 20, 3, 3, 8, 60},   {106, 7, 30, 3, 4, 10, 80},  {401, 11, 2, 1, 1, 5, 35},
    {402, 12, 5, 1, 2, 5, 30},   {403, 13, 10, 2, 2, 6, 45},  {404, 14, 15, 2, 3, 7, 55},  {405, 15, 20, 3, 3, 9, 70},
    {406, 16, 25, 3, 4, 4, 30},  {407, 17, 30, 4, 4, 3, 20},  {408, 18, 35, 4, 5, 8, 65},  {409, 19, 40, 5, 5, 10, 90},
    {410, 20, 45, 5, 6, 12, 100}, {501, 31, 2, 1, 1, 6, 30},  {502, 32, 5, 1, 2, 4, 25},   {503, 33, 10, 2, 2, 5, 30},
    {504, 34, 15, 2, 3, 7, 50},  {505, 35, 20, 3, 3, 8, 60},  {506, 36, 25, 3, 4, 5, 40},  {507, 37, 30, 4, 4, 6, 45},
    {508, 38, 35, 4, 5, 9, 70},  {509, 39, 40, 5, 5, 4, 35},  {510, 40, 45, 5, 6, 11, 95}, {411, 21, 50, 6, 6, 13, 110},
    {800, 50, 20, 0, 0, 0, 0},
}};

void PlayerContext::FillLabelMap() {
    if (LabelMapFilled) return;
    LabelMapFilled = true;
    // emplace keeps the first label if an id were listed twice. The key for 101 is "101".
    for (const LabelEntry& entry : kLabels) LabelMap.emplace(std::to_string(entry.id), std::string(entry.label));
}

bool PlayerContext::AppliesTo(int32_t id, int32_t profession) {
    // Ids 100 and 800 are shared by the three professions, and the ranges below exclude both, so
    // they are decided first.
    if (id == 100 || id == 800) return profession == 100 || profession == 101 || profession == 102;
    switch (profession) {
        case 100: return id > 100 && id < 200;
        case 101: return id > 400 && id < 500;
        case 102: return id > 500 && id < 600;
        default: return false;
    }
}

// The pointer refers into the static table, so it stays valid and the caller must not free it.
const PlayerContext::SkillRow* PlayerContext::FindRow(int32_t skillId) {
    for (const SkillRow& row : SkillTable)
        if (row[0] == skillId) return &row;
    return nullptr;
}

std::string PlayerContext::Label(int32_t skillId) {
    // Uses find, because operator[] would add an empty entry for each unknown id.
    auto found = LabelMap.find(std::to_string(skillId));
    return found == LabelMap.end() ? std::string() : found->second;
}
