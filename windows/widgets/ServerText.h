#pragma once
// Reading the windows' server texts: fields split on one character, looked up without ever reading
// past the text (a missing field is empty), and numbers read leniently (0 when they do not parse).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CountUnits.h"

namespace server_text {

// Every part, empty ones kept (as many parts as separators plus one).
std::vector<std::string> Split(std::string_view text, char separator);
// Part i of the split, or "" when the text has fewer parts.
std::string Field(std::string_view text, char separator, size_t index);
std::string Field(const std::vector<std::string>& parts, size_t index);
// The text before the first separator (the whole text when there is none).
std::string Head(std::string_view text, char separator);
// A whole decimal integer (surrounding spaces allowed); 0 for anything else.
int32_t ToInt(std::string_view text);
// Every occurrence of from replaced by to.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// A count in units of ten thousand, written in `units`: 123,456,789 reads "123.45M", 45,678 "40k";
// below ten thousand, the count.
std::string CountText(int64_t count, const count_units::Units& units);

}  // namespace server_text
