#include "protocol/records/InterMapInfo.h"

#include <cstdlib>

#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterTextRecord.h"
#include "protocol/records/InterTextRecordB.h"
#include "protocol/records/InterZoneEntry.h"

InterMapInfo::InterMapInfo() = default;
InterMapInfo::~InterMapInfo() = default;

bool InterMapInfo::IsNearAnyZone(int32_t x, int32_t y) const {
    std::lock_guard lock(Monitor());
    for (const auto& zone : Zones) {
        if (!zone) continue;
        // Wide arithmetic: cells and ranges come from the server.
        int64_t distance = std::llabs(int64_t{zone->X} - x) + std::llabs(int64_t{zone->Y} - y);
        if (distance <= zone->Range) return true;
    }
    return false;
}
