#pragma once
// One map effect: what an attack or a cast shows, where and on whom.
#include <cstdint>
#include <string>

struct EffectRequest {
    std::string Text;
    int32_t Kind = 0;  // the skill id
    int32_t FollowKind = 0;
    int32_t CellX = 0;
    int32_t CellY = 0;
    int32_t EffectCode = 0;
    int32_t Direction = 0;
    uint32_t TargetId = 0;
    uint32_t SourceId = 0;
};
