#pragma once
// Where the character sheet's values live in the player record and the goods templates (the character
// window's and the player inspect window's). The record keeps the protocol's numbered names; this is the
// one place that says which number is which value of the sheet (docs/character.md lists them).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace character_values {

inline int32_t Profession(const InterPlayer& p) { return p.PlayerClassCode; }
inline int32_t LevelExtra(const InterPlayer& p) { return p.Value68; }
inline int32_t PowerValue(const InterPlayer& p) { return p.Value77; }
inline int32_t TitleGrade(const InterPlayer& p) { return p.Value53; }
inline int32_t ValueC(const InterPlayer& p) { return p.Value35; }
inline int32_t ValueD(const InterPlayer& p) { return p.Value36; }
inline int32_t ValueE(const InterPlayer& p) { return p.Value37; }
inline int32_t MarkCount(const InterPlayer& p) { return p.Value100; }
inline int32_t BadgeCode(const InterPlayer& p) { return p.Value101; }
inline int32_t TierValue(const InterPlayer& p) { return p.Value102; }
// The hero's body: 201 is the second body picture.
inline int32_t BodyCode(const InterPlayer& p) { return p.PlayerClassExtra; }
// The five pairs A to E of the ranges, ten values in record order (Value40 to Value49).
inline std::array<int32_t, 10> Ranges(const InterPlayer& p) {
    return {p.Value40, p.Value41, p.Value42, p.Value43, p.Value44, p.Value45, p.Value46, p.Value47, p.Value48, p.Value49};
}
// StatF and the two values after it.
inline std::array<int32_t, 3> SingleStats(const InterPlayer& p) { return {p.Value50, p.Value51, p.Value52}; }

// A goods template's value pairs A to E (first, second) and its single value F.
struct ValuePairs {
    std::array<int32_t, 5> first{};
    std::array<int32_t, 5> second{};
    int32_t f = 0;
};
inline ValuePairs PairsOf(const InterGoodsTemplate& t) {
    ValuePairs v;
    for (int i = 0; i < 5; ++i) {
        v.first[static_cast<size_t>(i)] = t.RangeLow(i + 1);
        v.second[static_cast<size_t>(i)] = t.RangeHigh(i + 1);
    }
    v.f = t.SingleValue1;
    return v;
}
// The four rank values: second values of pairs C, D and E, then F.
inline std::array<int32_t, 4> RankValues(const InterGoodsTemplate& t) {
    const ValuePairs v = PairsOf(t);
    return {v.second[2], v.second[3], v.second[4], v.f};
}
// The link id of rank goods: its icon number (rank goods carry their own id there).
inline int32_t LinkId(const InterGoodsTemplate& t) { return t.IconId; }
inline int32_t StatBase(const InterGoodsTemplate& t) { return t.Rating; }

// Where the hero keeps the item of the window's crystal section.
constexpr int32_t SectionPosition = -100;
// The eleven item values the section of the position -100 item shows (ints 40 to 50 of the record).
inline std::array<int32_t, 11> Stats(const InterStatRecord& r) {
    return {r.Value39, r.Value40, r.Value41, r.Value42, r.Value43, r.Value44, r.Value45, r.Value46, r.Value47, r.Value48, r.Value49};
}
inline std::array<int32_t, 4> Sockets(const InterStatRecord& r) { return {r.Socket1, r.Socket2, r.Socket3, r.Socket4}; }

// The last decimal digit of a value: a gem's level.
inline int32_t LastDigit(int32_t value) {
    const std::string text = std::to_string(value);
    return text.back() - '0';
}

// The gem grade of an equipment record: 5, 6 or 7 (graded) when every socket holds a gem (130000 and up)
// of level 4, 5 or 6 or more; 0 otherwise.
inline int32_t GemGrade(const InterStatRecord& record, bool& graded) {
    graded = false;
    const auto sockets = Sockets(record);
    for (int32_t s : sockets)
        if (s < 130000) return 0;
    for (int32_t s : sockets)
        if (LastDigit(s) < 4) return 0;
    graded = true;
    const bool five = std::all_of(sockets.begin(), sockets.end(), [](int32_t s) { return LastDigit(s) >= 5; });
    const bool six = std::all_of(sockets.begin(), sockets.end(), [](int32_t s) { return LastDigit(s) >= 6; });
    return six ? 7 : five ? 6 : 5;
}
inline int32_t Extra(const InterStatRecord& r) { return r.Rating; }

// A level of 0 to 999 as decimal digits, units first; -1 where the number has no digit. The level
// pictures of the crystal section and the inspect window's emblem write these, as their atlas holds
// decimal digits only.
inline std::array<int32_t, 3> DecimalDigits(int32_t n) {
    n = std::clamp(n, 0, 999);
    return {n % 10, n >= 10 ? n / 10 % 10 : -1, n >= 100 ? n / 100 : -1};
}

}  // namespace character_values
