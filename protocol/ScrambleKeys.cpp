#include "protocol/ScrambleKeys.h"

#include <string>

#include "platform/base/Settings.h"

ScrambleKeys ScrambleKeys::Defaults() {
    ScrambleKeys keys;
    keys.headerMask = 0x5A3C96E1u;
    keys.wordMasks = {0x1F2E3D4Cu, 0x8B7A6958u, 0x13579BDFu, 0x2468ACE0u};
    keys.byteMasks = {0x5Au, 0xC3u, 0x96u};
    return keys;
}

ScrambleKeys ScrambleKeys::FromSettings() {
    ScrambleKeys keys = Defaults();
    keys.headerMask = static_cast<uint32_t>(base::settings::GetInt("protocol.header_mask", keys.headerMask));
    for (size_t i = 0; i < keys.wordMasks.size(); ++i) {
        std::string key = "protocol.word_mask_" + std::to_string(i);
        keys.wordMasks[i] = static_cast<uint32_t>(base::settings::GetInt(key, keys.wordMasks[i]));
    }
    for (size_t i = 0; i < keys.byteMasks.size(); ++i) {
        std::string key = "protocol.byte_mask_" + std::to_string(i);
        keys.byteMasks[i] = static_cast<uint8_t>(base::settings::GetInt(key, keys.byteMasks[i]));
    }
    return keys;
}
