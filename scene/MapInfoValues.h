#pragma once
// Where the map scene finds its values in the session's map information and in the session itself:
// the one list of which field carries the map links, the riding ban, the second map name and the
// group colour mode. Lists are copied under the map's lock, so callers never walk a list the receive
// thread is replacing.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterTextRecordB.h"

namespace map_info_values {

// A link of the current map: the cell that leads to another map.
struct MapLink {
    std::string TargetMap;
    int32_t X = 0;
    int32_t Y = 0;
};

// The links of the current map in the order the server sent them (0x3F64: map, target, label, x, y;
// the record's first integer is not one of them).
inline std::vector<MapLink> Links(const InterMapInfo& map) {
    std::vector<MapLink> links;
    std::lock_guard lock(map.Monitor());
    links.reserve(map.TextRecordsB.size());
    for (const auto& record : map.TextRecordsB) {
        if (record) links.push_back({record->TextB.Get(), record->Value2.Get(), record->Value3.Get()});
    }
    return links;
}

// Riding is possible on the map only while this is 0.
inline int32_t RidingForbidden(const InterMapInfo& map) { return map.ValueC.Get(); }
// The map's second name (automatic fighting compares it with a fixed name).
inline std::string SecondName(const InterMapInfo& map) { return map.TextA.Get(); }
// Group colours of name plates are on while this is above 0.
inline int32_t GroupMode(const GameSession& session) { return session.Value3F70.load(std::memory_order_relaxed); }
// Milliseconds taken off the hero's tick interval while its speed bonus applies.
inline int32_t SpeedBonus(const GameSession& session) {
    return session.Settings3F48A[2].load(std::memory_order_relaxed);
}

}  // namespace map_info_values
