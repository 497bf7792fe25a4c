#pragma once
// The server's side of the frame format, written apart from the client's code so that each
// checks the other: frames the server sends (one or more messages, each with its end marker) and
// the reading of frames the client sends (one message each).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/ScrambleKeys.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

// Builds one server message body: opcode, fields, then the end marker on End().
class MessageWriter {
public:
    explicit MessageWriter(uint16_t opcode) { U16(opcode); }
    MessageWriter& U8(uint8_t v);
    MessageWriter& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
    MessageWriter& U16(uint16_t v);
    MessageWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    MessageWriter& U32(uint32_t v);
    MessageWriter& Str(std::string_view text);  // zero-terminated UTF-8
    MessageWriter& Raw(const Bytes& bytes);
    MessageWriter& End(uint16_t marker = 0x0303) { return U16(marker); }
    const Bytes& Body() const { return bytes_; }
    operator const Bytes&() const { return bytes_; }

private:
    Bytes bytes_;
};

// Concatenates message bodies into one frame body.
Bytes Concat(std::initializer_list<Bytes> parts);

class ServerFraming {
public:
    explicit ServerFraming(ScrambleKeys keys = ScrambleKeys::Defaults()) : keys_(keys) {}

    // The longest frame the client reads: its length, header included, is a signed 16-bit field.
    static constexpr size_t MaxFrameBytes = 32767;
    static constexpr size_t MaxBodyBytes = MaxFrameBytes - 4;

    // A whole server frame around a body (messages with their end markers); throws std::length_error
    // for a body longer than MaxBodyBytes, whose length the header cannot carry.
    Bytes Frame(const Bytes& body) const;
    // A header with any length and check, for bad-header tests.
    Bytes RawHeader(uint16_t length, uint16_t check) const;
    // The scrambled body alone, as the server sends it.
    Bytes ScrambleServerBody(const Bytes& plain) const;
    // Unscrambles a body the client sent.
    Bytes UnscrambleClientBody(const Bytes& wire) const;

    // Feeds bytes the client sent; complete messages come out of NextMessage in order.
    void Feed(const uint8_t* data, size_t size);
    std::optional<Bytes> NextMessage();
    bool BadHeaderSeen() const { return badHeader_; }

private:
    uint32_t DecodeLength(const uint8_t* header, bool& ok) const;

    ScrambleKeys keys_;
    Bytes pending_;
    bool badHeader_ = false;
};

// Reads a client message field by field (little-endian).
class MessageReader {
public:
    explicit MessageReader(Bytes bytes) : bytes_(std::move(bytes)) {}
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint8_t U8();
    std::string Str();
    size_t Left() const { return bytes_.size() - at_; }

private:
    Bytes bytes_;
    size_t at_ = 0;
};

}  // namespace testsupport
