#pragma once
// The masks of the frame scrambling. They must equal the server's, so they are deployment
// settings (with working defaults that the local peer shares); they are never logged.
#include <array>
#include <cstdint>

struct ScrambleKeys {
    uint32_t headerMask = 0;
    std::array<uint32_t, 4> wordMasks{};
    std::array<uint8_t, 3> byteMasks{};

    static ScrambleKeys Defaults();
    // Reads protocol.header_mask, protocol.word_mask_0..3 and protocol.byte_mask_0..2; each one
    // missing keeps its default.
    static ScrambleKeys FromSettings();
};
