#pragma once
// A character name as a part of a file name, for the files the client keeps per character.
#include <optional>
#include <string>
#include <string_view>

namespace name_files {

// A character name as a file name part: letters, digits, '_', '-' and bytes of multi-byte characters
// stay as they are; every other byte becomes '%' and two hex digits. Reversible (DecodeName), and never
// a separator, a dot or a control character, so no name leaves the folder.
std::string EncodeName(std::string_view name);
std::optional<std::string> DecodeName(std::string_view encoded);

}  // namespace name_files
