/*
 * Looks up the colour a goods' quality is named in from one shared table of hex codes, so markup
 * text and widget colours agree.
 */
#include "windows/widgets/QualityColours.h"

#include <cstddef>

#include "windows/widgets/CharacterTexts.h"

namespace quality_colours {
namespace {

// Digits, capitals and small letters in ASCII order, so the highest range is tested first: 'c'
// gives 12.
constexpr uint8_t Nibble(char c) {
    return static_cast<uint8_t>(c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0');
}
constexpr uint8_t Byte(std::string_view code, size_t at) { return static_cast<uint8_t>(Nibble(code[at]) * 16 + Nibble(code[at + 1])); }

constexpr bool Named(int32_t quality) { return quality >= 1 && quality <= 5; }

}  // namespace

std::string_view Code(int32_t quality) {
    // Quality 3 reads entry 2; 0 or 6 reads the last entry.
    return character_texts::QualityColours[Named(quality) ? static_cast<size_t>(quality - 1) : character_texts::QualityColours.size() - 1];
}

std::optional<engine::Color> Colour(int32_t quality) {
    if (!Named(quality)) return std::nullopt;
    const std::string_view code = Code(quality);
    return engine::Color::FromBytes(Byte(code, 0), Byte(code, 2), Byte(code, 4));
}

}  // namespace quality_colours
