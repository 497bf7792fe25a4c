/*
 * Formats a kind code as hexadecimal text; -1 gives "0xFFFFFFFF", which still fits the buffer.
 */
#include "core/MessageEnvelope.h"

#include <cstdio>

std::string KindText(int32_t kind) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(kind));
    return text;
}
