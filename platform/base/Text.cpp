#include "platform/base/Text.h"

#include <cstdint>

namespace base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one character at text[i]. Returns its code point (U+FFFD for an invalid sequence) and sets
// length to the bytes taken: the whole character, or the maximal invalid subpart (at least one byte).
char32_t Next(std::string_view text, size_t i, size_t& length, bool& valid) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    valid = true;
    length = 1;
    if (lead < 0x80) return lead;
    size_t need;
    char32_t value;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        valid = false;
        return kReplacement;
    }
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= text.size()) {
            valid = false;
            length = k;
            return kReplacement;
        }
        const uint8_t next = byte(i + k);
        const uint8_t min = k == 1 ? low : 0x80;
        const uint8_t max = k == 1 ? high : 0xBF;
        if (next < min || next > max) {
            valid = false;
            length = k;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    length = need + 1;
    return value;
}

// Calls visit(c, at, length, valid) for each character from the start while it returns true; returns
// the offset of the character it stopped at, or the size.
template <class Visit>
size_t ForEachCharacter(std::string_view text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        size_t length;
        bool valid;
        const char32_t c = Next(text, i, length, valid);
        if (!visit(c, i, length, valid)) return i;
        i += length;
    }
    return i;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string DecodeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    ForEachCharacter(bytes, [&](char32_t, size_t at, size_t length, bool valid) {
        if (valid) {
            out.append(bytes.substr(at, length));
        } else {
            AppendUtf8(out, kReplacement);
        }
        return true;
    });
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    return ForEachCharacter(bytes, [](char32_t, size_t, size_t, bool valid) { return valid; }) == bytes.size();
}

size_t Utf8PrefixWithin(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // Walk whole characters so that an invalid byte counts as one character of its own.
    return ForEachCharacter(text, [&](char32_t, size_t at, size_t length, bool) { return at + length <= maxBytes; });
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](char32_t c, size_t, size_t, bool) {
        out += c;
        return true;
    });
    return out;
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    ForEachCharacter(text, [&](char32_t, size_t, size_t, bool) {
        ++count;
        return true;
    });
    return count;
}

size_t Utf16Length(std::string_view text) {
    size_t count = 0;
    ForEachCharacter(text, [&](char32_t c, size_t, size_t, bool) {
        count += c > 0xFFFF ? 2 : 1;
        return true;
    });
    return count;
}

std::string Utf8Substring(std::string_view text, size_t start, size_t count) {
    size_t index = 0;
    size_t taken = 0;
    std::string out;
    ForEachCharacter(text, [&](char32_t c, size_t at, size_t length, bool valid) {
        if (index < start) {
            ++index;
            return true;
        }
        if (taken >= count) return false;
        if (valid) {
            out.append(text.substr(at, length));
        } else {
            AppendUtf8(out, c);
        }
        ++taken;
        return true;
    });
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator, start); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace base
