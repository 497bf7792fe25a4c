#pragma once
// The per-character layout file of the shortcut bar: where it lies, how the eleven entries are written
// and read back. A file is either read whole or refused: every number is checked before any slot takes
// one, so a damaged file never leaves a half-applied bar.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/widgets/NameFiles.h"

struct ShortcutEntry {
    int32_t Id = 0;
    int32_t Kind = 0;
    int32_t Position = 0;
    int32_t IconId = 0;
    bool operator==(const ShortcutEntry&) const = default;
};

namespace shortcut_layout {

inline constexpr size_t SlotCount = 11;
using Entries = std::array<ShortcutEntry, SlotCount>;

inline constexpr std::string_view FolderName = "shortcuts";
inline constexpr std::string_view FilePrefix = "bar_";
inline constexpr std::string_view FileExtension = ".xml";
inline constexpr std::string_view RootElement = "shortcutbar";
inline constexpr std::string_view ChildElement = "slots";
inline constexpr std::string_view ValuesAttribute = "values";

// A character name as a file name part (name_files: the command scene names its picture files the same way).
using name_files::DecodeName;
using name_files::EncodeName;

// The layout folder under the cache folder, and the file of one character inside it (none when the
// joined path would not stay inside the folder).
std::filesystem::path Folder(const std::filesystem::path& cacheFolder);
std::optional<std::filesystem::path> FileFor(const std::filesystem::path& cacheFolder, std::string_view characterName);

// "id;kind;position;icon;" for each slot in order.
std::string FormatValues(const Entries& entries);
// Exactly 44 decimal 32-bit numbers, each followed by ';'; anything else is refused.
std::optional<Entries> ParseValues(std::string_view text);

// The whole XML document.
std::string FormatDocument(const Entries& entries);

// What a file held: Damaged when it is not a layout of ours (unreadable XML, a number that is not one,
// a wrong count, a stray node), with no entries, not even those before the fault; NoRoot when it is
// XML without our root element (nothing is read, the item slot step still runs); else the children's
// entries in file order.
struct ReadResult {
    enum class Status { Ok, NoRoot, Damaged } status = Status::Damaged;
    std::vector<Entries> layouts;
};
ReadResult ParseDocument(std::string_view text);

}  // namespace shortcut_layout
