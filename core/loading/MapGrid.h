#pragma once
// A map's grid file: per cell whether it is blocked, and five further values.
//
// File (little-endian): bytes 20..23 width W and height H (uint16 each), bytes 32..35 length L of the
// compressed cell data (int32), the zlib stream from byte 56 on. Inflated: W x H records of 16 bytes,
// column by column (x outer, y inner): int16 value 1, int16 value 2 (bit 15 blocked, bits 0-14
// index + 1), int16 unused, int16 value 4, int16 value 5 (bits 0-14 index + 1), 5 unused bytes, the
// mark byte (0x40 marks the cell).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/map/CellGrid.h"

namespace engine {
class Asset;
}

class MapGrid {
public:
    static constexpr int32_t RecordSize = 16;
    static constexpr int32_t DataOffset = 56;
    static constexpr uint8_t MarkByte = 0x40;
    static constexpr size_t MaxTrailingBytes = 64 * 1024;  // inflated bytes allowed past the last cell

    int32_t Width = 0;
    int32_t Height = 0;
    std::shared_ptr<CellGrid<bool>> Blocked;
    std::shared_ptr<CellGrid<int32_t>> Layer1;
    std::shared_ptr<CellGrid<int32_t>> Layer2;
    std::shared_ptr<CellGrid<int32_t>> Layer4;
    std::shared_ptr<CellGrid<int32_t>> Layer5;
    std::shared_ptr<CellGrid<int32_t>> Marked;
    int32_t OutsideValue = 0;

    // Parses a whole grid file into this grid; false (grid partly filled at most) when the data is short,
    // the stream does not inflate, or the inflated data holds fewer cells than W x H announce. The cell
    // count is checked before any layer is allocated.
    bool Parse(const std::vector<uint8_t>& bytes);
};

// Loads a map's grid file from the package and announces it (LoadEvents::MapGridLoaded, an envelope of
// kind 0x1001 with the grid). A missing or damaged file announces nothing.
class MapGridLoader : public std::enable_shared_from_this<MapGridLoader> {
public:
    static constexpr int32_t GridLoadedKind = 0x1001;

    std::shared_ptr<MapGrid> Grid;

    // Queues a local load of path + the grid extension.
    void Load(const std::string& path);
    // The package path of a map's grid ("grids/<map>"), without extension; nullopt for a name that is
    // not a plain relative name.
    static std::optional<std::string> PathFor(const std::string& mapId);
    void OnGridLoaded(const std::vector<uint8_t>& bytes);
    void Release();
};
