#pragma once
// Small text helpers shared by the description builders' sources.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "protocol/describe/DescriptionMarkup.h"
#include "protocol/records/StaticTextTable.h"

namespace description_text {

inline std::string Number(int64_t value) { return std::to_string(value); }

inline std::string_view Label(StaticText role) { return StaticTextTable::Text(role); }

inline std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    size_t size = 0;
    for (auto part : parts) size += part.size();
    text.reserve(size);
    for (auto part : parts) text.append(part);
    return text;
}

// Appends line to text, with LineBreak before it when text is not empty; empty lines are skipped.
inline void AppendLine(std::string& text, std::string_view line) {
    if (line.empty()) return;
    if (!text.empty()) text.append(DescriptionMarkup::LineBreak);
    text.append(line);
}

inline bool Bit(int32_t flags, int bit) { return (static_cast<uint32_t>(flags) >> bit) & 1u; }

}  // namespace description_text
