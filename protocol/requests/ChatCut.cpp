/*
 * Walks the repaired UTF-8 by lead byte and stops before the first character that would pass the
 * limit: with limit 2, "a" followed by a four-byte character keeps just the "a".
 */
#include "protocol/requests/ChatCut.h"

#include "platform/base/Text.h"

std::string ChatCut(std::string_view text, size_t limit) {
    std::string valid = base::IsValidUtf8(text) ? std::string(text) : base::DecodeUtf8(text);
    size_t units = 0;
    size_t at = 0;
    while (at < valid.size()) {
        const auto lead = static_cast<unsigned char>(valid[at]);
        const size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const size_t cost = width == 4 ? 2 : 1;
        if (units + cost > limit) break;
        units += cost;
        at += width;
    }
    valid.resize(at);
    return valid;
}
