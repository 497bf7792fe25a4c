/*
 * Builds the mount window's figures from template and state records. Each builder gathers a set of
 * values, adding bonuses or growth through Combine where needed, and FillFrom then flattens it and
 * picks the one pair that belongs to the player's profession. Sums go through Plus, so they
 * saturate instead of wrapping.
 */
#include "windows/widgets/MountData.h"

#include <cstdint>

#include "windows/widgets/MountValues.h"

namespace {

void FillFrom(MountData& d, const mount_values::Values& v, int32_t profession) {
    d.first = v.first;
    d.secondMin = v.second[0];
    d.secondMax = v.second[1];
    d.thirdMin = v.third[0];
    d.thirdMax = v.third[1];
    // Profession 101 gives index 1 and so the second pair; an unknown code gives -1, which must
    // not reach the array and shows as 0.
    const int p = mount_values::ProfessionIndex(profession);
    d.professionMin = p < 0 ? 0 : v.profession[static_cast<size_t>(p)][0];
    d.professionMax = p < 0 ? 0 : v.profession[static_cast<size_t>(p)][1];
    d.fourth = v.e;
    d.fifth = v.f;
}

// a + b * times, held within the int range: server values never overflow a label.
int32_t Plus(int32_t a, int32_t b, int32_t times = 1) {
    // The product of two 32-bit values fits in 64 bits, so the clamp sees the true sum: 2147483000
    // + 1000 * 1 becomes 2147483647.
    const int64_t v = static_cast<int64_t>(a) + static_cast<int64_t>(b) * times;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

mount_values::Values Combine(const mount_values::Values& a, const mount_values::Values& b, int32_t times) {
    // Starting from a copy keeps its value e, which is never summed because neither growth nor
    // bonus has one.
    mount_values::Values v = a;
    v.first = Plus(a.first, b.first, times);
    for (size_t i = 0; i < 2; ++i) {
        v.second[i] = Plus(a.second[i], b.second[i], times);
        v.third[i] = Plus(a.third[i], b.third[i], times);
        for (size_t p = 0; p < 3; ++p) v.profession[p][i] = Plus(a.profession[p][i], b.profession[p][i], times);
    }
    v.f = Plus(a.f, b.f, times);
    return v;
}

}  // namespace

MountData MountData::FromTemplate(int32_t templateId, const InterMountTemplate& t, int32_t profession) {
    MountData d;
    d.templateId = templateId;
    d.number = mount_values::Number(t);
    FillFrom(d, mount_values::Base(t), profession);
    d.stars = mount_values::Stars(t);
    d.kind = t.Id / mount_values::NumberFactor;
    d.experienceNeeded = static_cast<float>(mount_values::ExperienceNeeded(t));
    return d;
}

MountData MountData::ForRidden(const InterMountState& state, const InterMountTemplate& t, int32_t profession) {
    MountData d;
    FillFrom(d, Combine(mount_values::Base(t), mount_values::Bonus(state), 1), profession);
    d.number = mount_values::RiddenNumber(state);
    d.kind = d.number;
    d.stars = mount_values::Stars(t);
    d.experience = static_cast<float>(mount_values::Experience(state));
    d.experienceNeeded = static_cast<float>(mount_values::ExperienceNeeded(t));
    return d;
}

MountData MountData::Grown(const InterMountTemplate& t, int32_t level, int32_t profession, int32_t riddenFifth) {
    MountData d;
    const mount_values::Values growth = mount_values::Growth(t);
    mount_values::Values v = Combine(mount_values::Base(t), growth, level);
    // Replaces the fifth value Combine made from the template's base, so this must come before
    // FillFrom.
    v.f = Plus(riddenFifth, growth.f, level);
    FillFrom(d, v, profession);
    d.number = mount_values::Number(t);
    d.stars = mount_values::Stars(t);
    d.kind = t.Id / mount_values::NumberFactor;
    d.experienceNeeded = static_cast<float>(mount_values::ExperienceNeeded(t));
    return d;
}

int32_t NextTemplateId(int32_t stateTemplateId, int32_t stars, int32_t profession) {
    if (stars != 3) return stateTemplateId + mount_values::NextStageStep;
    static constexpr int32_t Lines[] = {10101001, 10201001, 10301001};
    const int p = mount_values::ProfessionIndex(profession);
    // The division strips the stage, and each line already includes one step of the mount number:
    // 10103001 with profession 101 gives 10000000 + 10201001 = 20201001. Below three stars,
    // 10101001 simply becomes 10102001.
    return (stateTemplateId / mount_values::NumberFactor) * mount_values::NumberFactor + (p < 0 ? 0 : Lines[p]);
}
