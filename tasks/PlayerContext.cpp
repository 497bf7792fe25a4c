#include "tasks/PlayerContext.h"

#include <string_view>
#include <utility>

namespace {

struct LabelEntry {
    int32_t id;
    std::string_view label;
};

// In the order they are added.
constexpr LabelEntry kLabels[] = {
    {100, "atk"},   {101, "slash"}, {102, "guard"}, {103, "roar"},  {104, "rage"},  {105, "spin"},  {106, "charg"},
    {107, "taunt"}, {108, "bash"},  {401, "bolt"},  {402, "frost"}, {403, "flame"}, {404, "storm"}, {405, "meteo"},
    {406, "ward"},  {407, "blink"}, {408, "drain"}, {409, "nova"},  {410, "chain"}, {411, "focus"}, {412, "orb"},
    {413, "mana"},  {414, "aura"},  {501, "heal"},  {502, "bless"}, {503, "purge"}, {504, "totem"}, {505, "spirt"},
    {506, "shiel"}, {507, "renew"}, {508, "smite"}, {509, "calm"},  {510, "hymn"},  {511, "grace"}, {512, "halo"},
    {513, "wish"},  {514, "rise"},  {800, "mount"}, {109, "stomp"},
};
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
    for (const LabelEntry& entry : kLabels) LabelMap.emplace(std::to_string(entry.id), std::string(entry.label));
}

bool PlayerContext::AppliesTo(int32_t id, int32_t profession) {
    if (id == 100 || id == 800) return profession == 100 || profession == 101 || profession == 102;
    switch (profession) {
        case 100: return id > 100 && id < 200;
        case 101: return id > 400 && id < 500;
        case 102: return id > 500 && id < 600;
        default: return false;
    }
}

const PlayerContext::SkillRow* PlayerContext::FindRow(int32_t skillId) {
    for (const SkillRow& row : SkillTable)
        if (row[0] == skillId) return &row;
    return nullptr;
}

std::string PlayerContext::Label(int32_t skillId) {
    auto found = LabelMap.find(std::to_string(skillId));
    return found == LabelMap.end() ? std::string() : found->second;
}
