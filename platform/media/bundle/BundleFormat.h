#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The asset bundle file: data only, little-endian.
//
//   offset  size  field
//   0       8     magic "CRBUNDLE"
//   8       4     format version (1)
//   12      4     entry count (at least 1; the first entry is the bundle's main asset)
//   16      4     total file size in bytes
//   20      4     CRC-32 of every byte from offset 24 to the end
//   24      16*n  entry table: kind (1 byte), flags (1 byte, 0), name length (2 bytes),
//                 name offset, data offset, data length (4 bytes each)
//   ...           names and data, anywhere after the table
//
// Entry data by kind: an image is PNG or JPEG bytes, text is UTF-8, a sprite collection and an atlas
// are their JSON descriptions, audio is WAV or Ogg Vorbis bytes, and a prefab entry holds only the
// name of a prefab factory registered in the program; a layout is a window's object tree as JSON (data
// only: it names registered widget kinds and behaviour classes).
namespace media {

enum class BundleEntryKind : uint8_t {
    Image = 1,
    Text = 2,
    SpriteCollection = 3,
    Atlas = 4,
    Audio = 5,
    Prefab = 6,
    Layout = 7,
};

inline constexpr char kBundleMagic[8] = {'C', 'R', 'B', 'U', 'N', 'D', 'L', 'E'};
inline constexpr uint32_t kBundleVersion = 1;
inline constexpr size_t kBundleHeaderSize = 24;
inline constexpr size_t kBundleEntrySize = 16;
inline constexpr size_t kBundleMaxNameLength = 255;

struct BundleEntry {
    BundleEntryKind kind = BundleEntryKind::Text;
    std::string name;
    std::vector<uint8_t> data;
};

// "image", "text", "sprites", "atlas", "audio", "prefab", "layout".
const char* BundleKindName(BundleEntryKind kind);
std::optional<BundleEntryKind> BundleKindFromName(std::string_view name);

// CRC-32 as the header stores it.
uint32_t BundleChecksum(const uint8_t* data, size_t size);

// Entry names and prefab factory names: 1 to 255 bytes, no control characters.
bool IsValidBundleName(std::string_view name);

}  // namespace media
