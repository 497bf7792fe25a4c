#pragma once
// Where the entity state, fight and action handlers find their values: the payload key of each role
// per scene kind (the intake's parsers name keys by wire position), and the record fields of the
// values these handlers read. One list, so that a field found to mean something else moves here only.
#include <array>
#include <cstdint>
#include <string_view>

#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"

namespace scene_keys {
using K = PayloadKey;

// Steps, placements, turns (0x8100, 0x8101, 0x8104, 0x8103, 0x8108, 0x8202).
inline constexpr std::string_view EntityId = K::CharacterId;
inline constexpr std::string_view CellX = K::CellX;
inline constexpr std::string_view CellY = K::CellY;
inline constexpr std::string_view Direction = K::Direction;

// Health (0x8107): the id, the new value, the heal shown to the player.
inline constexpr std::string_view HealthId = K::SecondId;
inline constexpr std::string_view Health = K::AmountA;
inline constexpr std::string_view HealthExtra = K::AmountADelta;

// Action (0x8102).
struct ActionKeys {
    std::string_view Caster, SkillId, Text, X, Y, TargetId, Value;
};
inline constexpr ActionKeys Action{K::CharacterId, K::ActionA, K::ActionLabel, K::ActionB,
                                   K::ActionC,     K::ActionD, K::ActionE};
// Action with gains (0x8109): the caster is the first id.
inline constexpr ActionKeys ActionWithGains{K::CharacterId, K::ActionA, K::Notice3F47Label, K::Shared4,
                                            K::Shared5,     K::Notice3F47E, K::Notice3F47G};
// Targeted effect (0x8117).
struct TargetedKeys {
    std::string_view Source, Skill, Level, X, Y, Target, Extra;
};
inline constexpr TargetedKeys Targeted{K::CharacterId, K::Notice3FD0B, K::Notice3FD0C, K::Shared4,
                                       K::Shared5,     K::Notice3FD0F, K::Notice3FD0G};
// Action result (0x8118).
inline constexpr std::string_view Result = K::Notice3251A;
inline constexpr std::string_view ResultSkill = K::ActionA;

// Hit (0x8111) and down (0x8106), as the pending scan hands them on.
inline constexpr std::string_view HitTarget = K::CharacterId;
inline constexpr std::string_view HitNewHealth = K::Value;
inline constexpr std::string_view HitDamage = K::PendingB;
inline constexpr std::string_view HitDamageKind = K::PendingFourth;
inline constexpr std::string_view HitAttacker = K::PendingLinked;
inline constexpr std::string_view DownTarget = K::CharacterId;
inline constexpr std::string_view DownAttacker = K::PendingClearA;
inline constexpr std::string_view DownDamage = K::PendingClearB;
// Recovery (0x8113).
inline constexpr std::string_view RecoverTarget = K::CharacterId;
// Alive flag (0x1700, an integer table): the id and the dead flag.
inline constexpr std::string_view AliveId = K::SecondId;
inline constexpr std::string_view DeadFlag = K::PendingLinked;
// Walk command (0x1400, an integer table): where the hero must stand, then where it walks.
struct WalkKeys {
    std::string_view ExpectedX, ExpectedY, ExpectedDirection, TargetX, TargetY;
};
inline constexpr WalkKeys Walk{K::Feature3FE7A, K::Feature3FE7B, K::Feature3FE7C, K::Feature3FE7D, K::Feature3FE7E};
// Talk (0x0D01).
inline constexpr std::string_view TalkText = K::Text;
inline constexpr std::string_view TalkA = K::Notice3F43;
inline constexpr std::string_view TalkB = K::Shared2;
// Area banner (0x8110).
inline constexpr std::string_view BannerName = K::Name;

// ---- Record values
// Positive: the character shows no health bar.
inline int32_t BarOff(const InterCharacter& c) { return c.Value37.Get(); }
// 200 selects the first sound of a pair.
inline int32_t Grade(const InterPlayer& p) { return p.Value100.Get(); }
inline int32_t RidingLevel(const InterPlayer& p) { return p.Value101.Get(); }
// The goods definition's use value that a level-up's suggestions compare with 1000 (grade 200 below it).
inline int32_t UseValue(const InterGoodsTemplate& g) { return g.Value68Requirement.Get(); }
// The player's two equipment positions whose goods give item icons (the item aura's positions).
inline constexpr std::array<int32_t, 2> ItemIconPositions{-10, -11};
// Non-zero: a downed player is revived on the spot.
inline bool ReviveOnSpot(const InterMapInfo& m) { return m.Values3F54[0].Get() != 0; }
}  // namespace scene_keys
