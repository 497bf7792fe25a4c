/*
 * Parses a bundle held in memory into a list of entries, each with a kind, a name and its own copy
 * of the data. ReadBundle checks from the outside in: magic, header, total size, entry count,
 * checksum if asked for, then the table row by row, and the first failed check ends the read
 * through Fail. A row is read only once the count check has shown that the whole table fits, and a
 * name or data only once InRange has accepted it. Numbers are little-endian and put together byte
 * by byte, so the buffer needs no alignment.
 */
#include "platform/media/bundle/BundleReader.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

namespace media {

namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// A range test: a kind added beyond either end is refused until the bounds here move with it.
bool KnownKind(uint8_t kind) {
    return kind >= static_cast<uint8_t>(BundleEntryKind::Image) && kind <= static_cast<uint8_t>(BundleEntryKind::Layout);
}

// [offset, offset + length) lies within [floor, size); computed in 64 bits so it cannot wrap.
bool InRange(uint64_t offset, uint64_t length, uint64_t floor, uint64_t size) {
    // The subtraction is reached only with offset <= size, so it cannot go below zero. With size
    // 100 and floor 60, offset 90 takes length 10 but not 11, and an empty range at offset 100
    // passes.
    return offset >= floor && offset <= size && length <= size - offset;
}

BundleReadResult Fail(std::string error) {
    BundleReadResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

bool LooksLikeBundle(const uint8_t* data, size_t size) {
    return data && size >= sizeof(kBundleMagic) && std::memcmp(data, kBundleMagic, sizeof(kBundleMagic)) == 0;
}

BundleReadResult ReadBundle(const uint8_t* data, size_t size, const BundleReadOptions& options) {
    if (!data && size > 0) return Fail("not a bundle");
    // Compares only the magic bytes that are there, so input cut off inside a matching magic
    // counts as truncated, while empty input is no bundle.
    size_t magicSeen = size < sizeof(kBundleMagic) ? size : sizeof(kBundleMagic);
    if (magicSeen == 0 || std::memcmp(data, kBundleMagic, magicSeen) != 0) return Fail("not a bundle");
    if (size < kBundleHeaderSize) return Fail("bundle truncated");

    uint32_t version = ReadU32(data + 8);
    if (version != kBundleVersion) return Fail("unsupported bundle version " + std::to_string(version));
    uint32_t count = ReadU32(data + 12);
    uint32_t totalSize = ReadU32(data + 16);
    uint32_t checksum = ReadU32(data + 20);
    if (size < totalSize) return Fail("bundle truncated");
    if (size > totalSize) return Fail("bundle corrupt: bytes after the end");
    if (count == 0) return Fail("bundle corrupt: no entries");
    // Divides the room behind the header instead of multiplying the count, so a huge count cannot
    // overflow. It also keeps the reserve below in proportion to the real input.
    if (count > (size - kBundleHeaderSize) / kBundleEntrySize) return Fail("bundle corrupt: entry table too long");
    if (options.verifyChecksum) {
        if (BundleChecksum(data + kBundleHeaderSize, size - kBundleHeaderSize) != checksum) {
            return Fail("bundle corrupt: checksum mismatch");
        }
    }

    // The lowest offset a name or data may have, so that neither can point back into the header or
    // the table.
    const uint64_t tableEnd = kBundleHeaderSize + uint64_t{count} * kBundleEntrySize;
    BundleReadResult result;
    result.entries.reserve(count);
    // The views point into the input buffer, not into result.entries, so moving entries around
    // leaves them valid.
    std::unordered_set<std::string_view> names;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kBundleHeaderSize + size_t{i} * kBundleEntrySize;
        std::string where = "bundle corrupt: entry " + std::to_string(i) + ": ";
        uint8_t kind = e[0];
        uint8_t flags = e[1];
        uint16_t nameLength = ReadU16(e + 2);
        uint32_t nameOffset = ReadU32(e + 4);
        uint32_t dataOffset = ReadU32(e + 8);
        uint32_t dataLength = ReadU32(e + 12);
        if (!KnownKind(kind)) return Fail(where + "unknown kind " + std::to_string(kind));
        if (flags != 0) return Fail(where + "unknown flags");
        if (!InRange(nameOffset, nameLength, tableEnd, size)) return Fail(where + "name outside the file");
        if (!InRange(dataOffset, dataLength, tableEnd, size)) return Fail(where + "data outside the file");
        std::string_view name(reinterpret_cast<const char*>(data + nameOffset), nameLength);
        if (!IsValidBundleName(name)) return Fail(where + "invalid name");
        if (!names.insert(name).second) return Fail(where + "repeated name");
        BundleEntry entry;
        entry.kind = static_cast<BundleEntryKind>(kind);
        entry.name.assign(name);
        if (entry.kind == BundleEntryKind::Prefab) {
            std::string_view factory(reinterpret_cast<const char*>(data + dataOffset), dataLength);
            if (!IsValidBundleName(factory)) return Fail(where + "invalid prefab factory name");
        }
        entry.data.assign(data + dataOffset, data + dataOffset + dataLength);
        result.entries.push_back(std::move(entry));
    }
    return result;
}

}  // namespace media
