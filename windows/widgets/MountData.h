#pragma once
// One mount as the mount window shows it: from a template of the owned list, for the ridden mount
// (template plus the state's bonuses), or the preview of the ridden mount's next step.
#include <cstdint>
#include <memory>

class InterMountState;
class InterMountTemplate;

struct MountData {
    int32_t templateId = 0;
    int32_t number = 0;
    int32_t first = 0;
    int32_t secondMin = 0, secondMax = 0;
    int32_t thirdMin = 0, thirdMax = 0;
    int32_t professionMin = 0, professionMax = 0;
    int32_t fourth = 0;
    int32_t fifth = 0;
    int32_t stars = 0;
    int32_t kind = 0;
    float experience = 0;
    float experienceNeeded = 0;

    // A mount of the owned list, with the pair of the player's profession (0 for other codes).
    static MountData FromTemplate(int32_t templateId, const InterMountTemplate& t, int32_t profession);
    // The ridden mount: its template's values plus the state's bonuses.
    static MountData ForRidden(const InterMountState& state, const InterMountTemplate& t, int32_t profession);
    // The ridden mount's next step. With grown set, the template's base plus its growth times the level
    // (the fifth value grows from the ridden one's); otherwise the next template's base values.
    static MountData Grown(const InterMountTemplate& t, int32_t level, int32_t profession, int32_t riddenFifth);
};

// The template id of the ridden mount's next template: a three-star stage moves to the profession's
// line of the next grade, any other to the next stage.
int32_t NextTemplateId(int32_t stateTemplateId, int32_t stars, int32_t profession);
