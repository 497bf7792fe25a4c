/*
 * Supplies the small rules shared by code that handles bundles: kind names, the checksum and the
 * check on names. One table serves both directions of the kind lookup, so a new kind needs a
 * single row.
 */
#include "platform/media/bundle/BundleFormat.h"

#include <zlib.h>

namespace media {

namespace {
struct KindName {
    BundleEntryKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {BundleEntryKind::Image, "image"}, {BundleEntryKind::Text, "text"},   {BundleEntryKind::SpriteCollection, "sprites"},
    {BundleEntryKind::Atlas, "atlas"}, {BundleEntryKind::Audio, "audio"}, {BundleEntryKind::Prefab, "prefab"},
    {BundleEntryKind::Layout, "layout"},
};
}  // namespace

const char* BundleKindName(BundleEntryKind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) return k.name;
    }
    return "unknown";
}

std::optional<BundleEntryKind> BundleKindFromName(std::string_view name) {
    for (const KindName& k : kKindNames) {
        if (name == k.name) return k.kind;
    }
    return std::nullopt;
}

uint32_t BundleChecksum(const uint8_t* data, size_t size) {
    // With a null buffer zlib returns the starting value for a new checksum.
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        // zlib takes a uInt length, which can be narrower than size_t. A 2.5 GiB input is fed as
        // 1, 1 and 0.5 GiB, carrying crc along.
        uInt chunk = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

bool IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > kBundleMaxNameLength) return false;
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, are not negative and pass.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace media
