/*
 * Converts names to a restricted character set and back by percent-escaping single bytes. Since
 * the percent sign is itself escaped, decoding an encoded name restores it exactly.
 */
#include "windows/widgets/NameFiles.h"

namespace name_files {
namespace {

bool KeptAsIs(unsigned char c) {
    // Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 characters stay whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c >= 0x80;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncodeName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        // Without the unsigned cast a negative char would fail the range tests and index Hex out
        // of bounds. A space, 0x20, becomes %20.
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 15]);
        }
    }
    return out;
}

std::optional<std::string> DecodeName(std::string_view encoded) {
    std::string out;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            out.push_back(encoded[i]);
            continue;
        }
        // An escape cut short, such as "%4", rejects the whole name.
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int hi = HexValue(encoded[i + 1]);
        const int lo = HexValue(encoded[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

}  // namespace name_files
