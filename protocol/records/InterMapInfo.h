#pragma once
// The current map's data and the characters in view. The character tables and the record lists are
// guarded by Monitor(); the character table is the one lock that the receive thread holds across
// read-and-change sequences.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/RecordTable.h"
#include "protocol/records/RecordText.h"
#include "protocol/records/Relaxed.h"

class InterCharacter;
class InterTextRecord;
class InterTextRecordB;
class InterZoneEntry;

class InterMapInfo : public ProtocolRecord {
public:
    RecordText MapName{""};
    RecordText PreviousName;  // the map name before the last change
    RecordText TextA;
    RecordText TextB;
    // Characters keyed by the decimal text of their id; holds the own record too.
    RecordTable<std::string, std::shared_ptr<InterCharacter>> CharactersByKey;
    // Characters keyed by id; emptied when a map is entered.
    RecordTable<uint32_t, std::shared_ptr<InterCharacter>> CharactersById;
    // The lists start empty and are emptied when a map is entered; an empty list stands for none.
    std::vector<std::shared_ptr<InterTextRecord>> TextRecords;
    std::vector<std::shared_ptr<InterZoneEntry>> Zones;
    std::vector<std::shared_ptr<InterTextRecordB>> TextRecordsB;
    // Cells (x, y) the server reports as occupied; the path finder walks around them. No message of
    // the protocol fills it yet; emptied when a map is entered.
    std::vector<std::pair<int32_t, int32_t>> OccupiedCells;
    Relaxed<int32_t> MapValueA{-1};
    Relaxed<int32_t> MapValueB{-1};
    Relaxed<int32_t> ValueC;
    Relaxed<bool> FlagA;
    Relaxed<bool> FlagB;
    std::array<Relaxed<int32_t>, 4> Values3F54{};  // 0 to 255 each

    InterMapInfo();
    ~InterMapInfo() override;

    // Whether (x, y) lies within the range of any zone (Manhattan distance, range inclusive).
    bool IsNearAnyZone(int32_t x, int32_t y) const;
};
