/*
 * Small parsers for separated texts and numbers that report bad input as empty or 0 instead of
 * failing.
 */
#include "windows/mount/PanelText.h"

#include <charconv>

namespace panel_text {

std::vector<std::string> Pieces(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    // The start may equal the size after a trailing separator; that last piece is empty and is
    // dropped, so "a,,b," gives a and b.
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) out.emplace_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// A leading '?' is skipped like any empty piece: "?x?y" gives x.
std::string Head(std::string_view text) {
    auto pieces = Pieces(text, '?');
    return pieces.empty() ? std::string() : pieces.front();
}

uint32_t ToUnsigned(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits that fit 32 bits. " +42 " gives 42, while "12a", "-5" and
    // 4294967296 give 0, which callers cannot tell from a real 0.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

}  // namespace panel_text
