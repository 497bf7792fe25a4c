/*
 * Turns a map's grid file into per-cell layers and announces the result. Load queues a local load
 * whose completion hands the bytes to OnGridLoaded, which parses them into a new MapGrid and
 * raises the event only on success. Parse makes its size checks before it touches a field, so a
 * rejected file leaves that grid as it was constructed.
 */
#include "core/loading/MapGrid.h"

#include "core/MessageEnvelope.h"
#include "core/loading/LoadEvents.h"
#include "data/ContentLayout.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/base/Zlib.h"
#include "platform/engine/Debug.h"
#include "protocol/PacketBuffer.h"

bool MapGrid::Parse(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < static_cast<size_t>(DataOffset)) return false;
    PacketBuffer file = PacketBuffer::Wrap(bytes);
    file.SetByteOrder(0);
    file.SetPosition(20);
    const int32_t width = file.ReadUInt16();
    const int32_t height = file.ReadUInt16();
    file.SetPosition(32);
    const int32_t length = file.ReadInt32();
    // The sum is taken in 64 bits, since 56 plus a length near the int32 limit would overflow.
    if (length <= 0 || static_cast<int64_t>(DataOffset) + length > file.Length()) return false;

    // The announced cells must fit the inflated data before anything is allocated for them; the
    // inflation itself is capped at what W x H can need.
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * RecordSize;
    // A 100 x 50 map needs 80,000 bytes; two full uint16 sizes would ask for over 68 billion.
    if (needed > PacketBuffer::MaxInflatedSize) return false;
    const std::optional<std::vector<uint8_t>> cells =
        base::Inflate(bytes.data() + DataOffset, static_cast<size_t>(length), needed + MaxTrailingBytes);
    if (!cells || cells->size() < needed) return false;

    Width = width;
    Height = height;
    Blocked = std::make_shared<CellGrid<bool>>(width, height, false);
    Layer1 = std::make_shared<CellGrid<int32_t>>(width, height, 0);
    Layer2 = std::make_shared<CellGrid<int32_t>>(width, height, 0);
    Layer4 = std::make_shared<CellGrid<int32_t>>(width, height, 0);
    Layer5 = std::make_shared<CellGrid<int32_t>>(width, height, 0);
    Marked = std::make_shared<CellGrid<int32_t>>(width, height, 0);
    OutsideValue = 0;

    const uint8_t* record = cells->data();
    auto int16At = [](const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); };
    for (int32_t x = 0; x < width; ++x) {
        // The record pointer moves on with y, so the loops must keep the file's column order: at
        // height 50, cell (2, 3) is record 103.
        for (int32_t y = 0; y < height; ++y, record += RecordSize) {
            // Going through uint16 stops a set bit 15 from spreading as a sign, so the value is 0
            // to 65535 before it is masked.
            const int32_t value2 = static_cast<uint16_t>(int16At(record + 2));
            const int32_t value5 = static_cast<uint16_t>(int16At(record + 8));
            Layer1->Set(x, y, int16At(record));
            Blocked->Set(x, y, (value2 & 0x8000) != 0);
            // Stored indices start at 1 and 0 becomes -1: 0x8005 is a blocked cell with index 4,
            // 0x8000 a blocked one with -1.
            Layer2->Set(x, y, (value2 & 0x7FFF) - 1);
            Layer4->Set(x, y, int16At(record + 6));
            Layer5->Set(x, y, (value5 & 0x7FFF) - 1);
            Marked->Set(x, y, record[15] == MarkByte ? 1 : 0);
        }
    }
    return true;
}

std::optional<std::string> MapGridLoader::PathFor(const std::string& mapId) {
    const auto path = ResourceLoader::AppDataFile(std::string(content::GridFolder) + mapId);
    if (!path) return std::nullopt;
    return path->string();
}

void MapGridLoader::Load(const std::string& path) {
    ResourceLoader::QueueLocalLoad(
        ResourceLoader::LocalFileUrl(path + std::string(content::GridExtension)),
        [weak = weak_from_this()](const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>&,
                                  const std::shared_ptr<void>&) {
            if (auto loader = weak.lock()) loader->OnGridLoaded(bytes);
        },
        nullptr);
}

void MapGridLoader::OnGridLoaded(const std::vector<uint8_t>& bytes) {
    // Replaced before parsing, so after a damaged file Grid holds a MapGrid with null layers, not
    // the earlier map's.
    Grid = std::make_shared<MapGrid>();
    if (!Grid->Parse(bytes)) {
        engine::Debug::LogWarning("map grid file damaged; ignored");
        return;
    }
    LoadEvents::RaiseMapGridLoaded(std::make_shared<MessageEnvelope>(GridLoadedKind, EnvelopeData(Grid)));
}

// Resetting the layers through the shared grid drops them even while an event subscriber still
// holds the MapGrid; that holder then finds null layers, with Width and Height unchanged.
void MapGridLoader::Release() {
    if (!Grid) return;
    Grid->Blocked.reset();
    Grid->Layer1.reset();
    Grid->Layer2.reset();
    Grid->Layer4.reset();
    Grid->Layer5.reset();
    Grid->Marked.reset();
    Grid.reset();
}
