/*
 * Takes apart the delimited texts the server sends and reads numbers from them, giving an empty
 * string or 0 instead of failing.
 */
#include "windows/widgets/ServerText.h"

#include <charconv>

#include "platform/base/Text.h"

namespace server_text {

std::vector<std::string> Split(std::string_view text, char separator) {
    return base::Split(text, separator);
}

// Splits the whole text on each call; to read several fields, split once and use the overload
// below.
std::string Field(std::string_view text, char separator, size_t index) { return Field(Split(text, separator), index); }

std::string Field(const std::vector<std::string>& parts, size_t index) { return index < parts.size() ? parts[index] : std::string(); }

// Without a separator find gives npos, and substr then takes the whole text.
std::string Head(std::string_view text, char separator) { return std::string(text.substr(0, text.find(separator))); }

int32_t ToInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The number must fill the text and fit 32 bits: "12a" stops early and "3000000000" overflows,
    // so both give 0.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
    return n;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    base::ReplaceAll(text, from, to);
    return text;
}

std::string CountText(int64_t count, const count_units::Units& units) { return count_units::Text(count, units); }

}  // namespace server_text
