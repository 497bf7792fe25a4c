#pragma once
// The frame on the wire: a 4-byte scrambled header (16-bit frame length, header included, and its
// one's complement) and a scrambled body. Whole 32-bit words of the body travel in reverse order,
// each masked by its index; the 0-3 tail bytes keep their order, each masked by its place.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/ScrambleKeys.h"

class FrameFormat {
public:
    static constexpr int32_t HeaderSize = 4;
    static constexpr uint16_t EndMarker = 0x0303;
    // The length field is a signed 16-bit value on the receiving side.
    static constexpr int32_t MaxFrameLength = 32767;

    struct Header {
        int16_t length;  // whole frame, header included
        int16_t check;   // the length's one's complement in a valid header
        bool Valid() const { return length != 0 && check == static_cast<int16_t>(~length); }
    };

    static void EncodeHeader(uint32_t frameLength, const ScrambleKeys& keys, uint8_t out[4]);
    static Header DecodeHeader(const uint8_t in[4], const ScrambleKeys& keys);

    // The same transform scrambles a client body and unscrambles a server body: out word N-1-m is
    // in word m masked by W(m mod 4); tail byte t is masked by Z((r - t) mod 3). `in` and `out`
    // hold `size` bytes each and must not overlap.
    static void TransformBody(const uint8_t* in, size_t size, const ScrambleKeys& keys, uint8_t* out);
    // Reference form of the transform, one word at a time (tests compare the two).
    static void TransformBodySimple(const uint8_t* in, size_t size, const ScrambleKeys& keys, uint8_t* out);

    // Appends a whole client frame (header and scrambled body) for one message body.
    static void AppendClientFrame(std::span<const uint8_t> body, const ScrambleKeys& keys,
                                  std::vector<uint8_t>& out);
};
