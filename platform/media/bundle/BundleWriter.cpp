/*
 * Packs entries into one byte buffer in the layout ReadBundle parses: header, entry table, then
 * each name followed directly by its data. WriteBundle goes over the entries twice. The first pass
 * validates them and adds up the size, so a refused list fails before any output is allocated; the
 * second fills a buffer of exactly that size.
 */
#include "platform/media/bundle/BundleWriter.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace media {

namespace {

void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
    // Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

BundleWriteResult WriteFailure(std::string error) {
    BundleWriteResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

BundleWriteResult WriteBundle(const std::vector<BundleEntry>& entries) {
    if (entries.empty()) return WriteFailure("a bundle needs at least one entry");
    uint64_t total = kBundleHeaderSize + uint64_t{entries.size()} * kBundleEntrySize;
    std::unordered_set<std::string_view> names;
    for (const BundleEntry& entry : entries) {
        if (!IsValidBundleName(entry.name)) return WriteFailure("invalid entry name \"" + entry.name + "\"");
        if (!names.insert(entry.name).second) return WriteFailure("repeated entry name \"" + entry.name + "\"");
        if (entry.kind == BundleEntryKind::Prefab &&
            !IsValidBundleName(std::string_view(reinterpret_cast<const char*>(entry.data.data()), entry.data.size()))) {
            return WriteFailure("invalid prefab factory name in \"" + entry.name + "\"");
        }
        total += entry.name.size() + entry.data.size();
    }
    // The sum is kept in 64 bits so that it can pass this limit and be seen. Below it, the casts
    // of the offsets, data lengths and entry count to 32 bits lose nothing.
    if (total > std::numeric_limits<uint32_t>::max()) return WriteFailure("bundle larger than 4 GiB");

    BundleWriteResult result;
    std::vector<uint8_t>& out = result.bytes;
    out.assign(static_cast<size_t>(total), 0);
    std::memcpy(out.data(), kBundleMagic, sizeof(kBundleMagic));
    PutU32(out.data() + 8, kBundleVersion);
    PutU32(out.data() + 12, static_cast<uint32_t>(entries.size()));
    PutU32(out.data() + 16, static_cast<uint32_t>(total));

    // Starts just behind the table. If the first entry has a 4-byte name and 10 bytes of data, its
    // data goes to cursor + 4 and the next name to cursor + 14.
    size_t cursor = kBundleHeaderSize + entries.size() * kBundleEntrySize;
    for (size_t i = 0; i < entries.size(); ++i) {
        const BundleEntry& entry = entries[i];
        uint8_t* e = out.data() + kBundleHeaderSize + i * kBundleEntrySize;
        e[0] = static_cast<uint8_t>(entry.kind);
        e[1] = 0;
        PutU16(e + 2, static_cast<uint16_t>(entry.name.size()));
        PutU32(e + 4, static_cast<uint32_t>(cursor));
        std::memcpy(out.data() + cursor, entry.name.data(), entry.name.size());
        cursor += entry.name.size();
        PutU32(e + 8, static_cast<uint32_t>(cursor));
        PutU32(e + 12, static_cast<uint32_t>(entry.data.size()));
        // An empty vector may return a null data(), which memcpy must not be given even for zero
        // bytes. The offset is recorded all the same, and the reader accepts an empty range there.
        if (!entry.data.empty()) std::memcpy(out.data() + cursor, entry.data.data(), entry.data.size());
        cursor += entry.data.size();
    }
    // Has to come last, since the sum covers the finished table, names and data.
    PutU32(out.data() + 20, BundleChecksum(out.data() + kBundleHeaderSize, out.size() - kBundleHeaderSize));
    return result;
}

}  // namespace media
