#pragma once
// Where the mount window (and the player inspect window) finds its numbers in the protocol's numbered
// records: the one list of which template integer and which state field carries which value
// (docs/mount.md has the table).
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/records/InterMountState.h"
#include "protocol/records/InterMountTemplate.h"
#include "protocol/records/InterPlayer.h"

namespace mount_values {

// A full template id is the mount number times this plus a stage code.
inline constexpr int32_t NumberFactor = 10000000;
inline constexpr int32_t NextStageStep = 1000;
// The filler of the two-digit time texts (the progress choice panel's; the player inspect window's
// rank without a rank shows it too).
inline constexpr std::string_view TwoDigitPrefix = "0";

// ---- Templates
inline int32_t Number(const InterMountTemplate& t) { return t.Value04; }
inline int32_t Stars(const InterMountTemplate& t) { return t.Value05; }
inline uint32_t ExperienceNeeded(const InterMountTemplate& t) { return t.Value06; }

// The values a template gives, in one order: first value, second range (min, max), third range (min,
// max), the three profession pairs (100, 101, 102: min, max each), value E, value F.
struct Values {
    int32_t first = 0;
    std::array<int32_t, 2> second{};
    std::array<int32_t, 2> third{};
    std::array<std::array<int32_t, 2>, 3> profession{};
    int32_t e = 0;
    int32_t f = 0;
};
inline Values Base(const InterMountTemplate& t) {
    return {t.Value07, {t.Value08, t.Value09}, {t.Value10, t.Value11},
            {{{t.Value12, t.Value13}, {t.Value14, t.Value15}, {t.Value16, t.Value17}}}, t.Value18, t.Value19};
}
// Growth per level of the same values (E has none).
inline Values Growth(const InterMountTemplate& t) {
    return {t.Value20, {t.Value21, t.Value22}, {t.Value23, t.Value24},
            {{{t.Value25, t.Value26}, {t.Value27, t.Value28}, {t.Value29, t.Value30}}}, 0, t.Value31};
}

// ---- The ridden mount's state
inline int32_t Level(const InterMountState& s) { return s.Value05; }
inline uint32_t Experience(const InterMountState& s) { return s.Value06; }
// The state's bonuses on top of its template (E has none).
inline Values Bonus(const InterMountState& s) {
    return {s.Value08, {s.Value09, s.Value10}, {s.Value11, s.Value12},
            {{{s.Value13, s.Value14}, {s.Value15, s.Value16}, {s.Value17, s.Value18}}}, 0, s.Value19};
}

// ---- The player
inline int32_t Profession(const InterPlayer& p) { return p.PlayerClassCode; }
// 0 for 100, 1 for 101, 2 for 102, -1 for any other code.
inline int ProfessionIndex(int32_t profession) { return profession >= 100 && profession <= 102 ? profession - 100 : -1; }
// The ridden mount's number: its template id's mount number.
inline int32_t RiddenNumber(const InterMountState& s) { return s.TemplateId / NumberFactor; }

// ---- The turning picture
// Where a sheet frame stands in the mount pictures: its offsets (from the frame's 24, 16 middle) drawn
// at four fifths. In double: offsets read from a sheet file must not overflow the arithmetic.
struct FrameShift {
    double x = 0;
    double y = 0;
};
inline FrameShift ShiftOf(int32_t offsetX, int32_t offsetY) {
    return {24 - std::trunc((24.0 - offsetX) * 0.8), 16 - std::trunc((16.0 - offsetY) * 0.8)};
}

// ---- Other player values the windows of this directory read
// Subtracted from a progress choice text's countdown when the claim countdown is seeded.
inline int32_t CountdownBase(const InterPlayer& p) { return p.Value166; }

// The exchange (0x3F37 and the selector tables of 0x3F38): the partner's name, a number shown beside
// it, the ready flag (1 = ready), the partner's offered goods, both sides' offered amounts.
inline std::string PartnerName(const InterPlayer& p) { return p.ExtraTextH.Get(); }
inline int32_t TitleNumber(const InterPlayer& p) { return p.Value157; }
inline int32_t ReadyFlag(const InterPlayer& p) { return p.Value158; }
inline int32_t PartnerAmountA(const InterPlayer& p) { return p.Value161; }
inline int32_t PartnerAmountB(const InterPlayer& p) { return p.Value162; }
inline int32_t OwnAmountA(const InterPlayer& p) { return p.Value163; }
inline int32_t OwnAmountB(const InterPlayer& p) { return p.Value164; }
inline int32_t BalanceA(const InterPlayer& p) { return p.CurrencyA; }
inline int32_t BalanceB(const InterPlayer& p) { return p.CurrencyB; }
// Hold the player's monitor to walk it.
inline auto& PartnerOffers(InterPlayer& p) { return p.TableI; }

}  // namespace mount_values
