#pragma once
// Splitting the panels' server texts the way they are written: empty pieces are dropped, so doubled
// or leading separators count for nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace panel_text {

std::vector<std::string> Pieces(std::string_view text, char separator);
// The first non-empty piece before a '?' (the text's head); empty when there is none.
std::string Head(std::string_view text);
// A decimal number; 0 when it does not read as one.
uint32_t ToUnsigned(std::string_view text);

}  // namespace panel_text
