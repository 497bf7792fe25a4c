#include "protocol/ProtocolText.h"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is invalid.
size_t ValidSequence(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) return 1;
    size_t need;
    uint32_t min;
    uint32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        need = 2, min = 0x80, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        need = 3, min = 0x800, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        need = 4, min = 0x10000, cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + need > s.size()) return 0;
    for (size_t k = 1; k < need; ++k) {
        uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return need;
}

}  // namespace

std::string DecodeProtocolText(std::string_view bytes, std::string_view /*encodingName*/) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t n = ValidSequence(bytes, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string EncodeProtocolText(std::string_view text, std::string_view encodingName) {
    // Our texts are UTF-8 already; invalid bytes are replaced so the server never gets them.
    return DecodeProtocolText(text, encodingName);
}
