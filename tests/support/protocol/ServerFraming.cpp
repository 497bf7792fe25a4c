#include "tests/support/protocol/ServerFraming.h"

#include <stdexcept>
#include <string>

namespace testsupport {

MessageWriter& MessageWriter::U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
}
MessageWriter& MessageWriter::U16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
}
MessageWriter& MessageWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
}
MessageWriter& MessageWriter::Str(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    return *this;
}
MessageWriter& MessageWriter::Raw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

namespace {
uint32_t Word(const Bytes& b, size_t index) {
    size_t at = index * 4;
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
void PutWord(Bytes& b, uint32_t w) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(w >> (8 * i)));
}
}  // namespace

Bytes ServerFraming::ScrambleServerBody(const Bytes& plain) const {
    // Server to client: wire word n = plain word N-1-n masked by W(n mod 4).
    size_t n = plain.size() / 4;
    size_t r = plain.size() % 4;
    Bytes wire;
    for (size_t j = 0; j < n; ++j) PutWord(wire, Word(plain, n - 1 - j) ^ keys_.wordMasks[j % 4]);
    for (size_t k = r; k >= 1; --k) wire.push_back(plain[plain.size() - k] ^ keys_.byteMasks[k % 3]);
    return wire;
}

Bytes ServerFraming::UnscrambleClientBody(const Bytes& wire) const {
    // Client to server: wire word j = plain word N-1-j masked by W((N-1-j) mod 4).
    size_t n = wire.size() / 4;
    size_t r = wire.size() % 4;
    Bytes plain;
    for (size_t i = 0; i < n; ++i) PutWord(plain, Word(wire, n - 1 - i) ^ keys_.wordMasks[i % 4]);
    for (size_t k = r; k >= 1; --k) plain.push_back(wire[wire.size() - k] ^ keys_.byteMasks[k % 3]);
    return plain;
}

Bytes ServerFraming::RawHeader(uint16_t length, uint16_t check) const {
    uint32_t h = (uint32_t(length) | uint32_t(check) << 16) ^ keys_.headerMask;
    uint8_t x[4] = {uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), uint8_t(h >> 24)};
    return Bytes{x[3], x[0], x[1], x[2]};
}

Bytes ServerFraming::Frame(const Bytes& body) const {
    if (body.size() > MaxBodyBytes)
        throw std::length_error("a frame body of " + std::to_string(body.size()) + " bytes is longer than a frame holds");
    uint16_t length = static_cast<uint16_t>(body.size() + 4);
    Bytes frame = RawHeader(length, static_cast<uint16_t>(~length));
    Bytes scrambled = ScrambleServerBody(body);
    frame.insert(frame.end(), scrambled.begin(), scrambled.end());
    return frame;
}

uint32_t ServerFraming::DecodeLength(const uint8_t* w, bool& ok) const {
    uint32_t h = (uint32_t(w[1]) | uint32_t(w[2]) << 8 | uint32_t(w[3]) << 16 | uint32_t(w[0]) << 24) ^ keys_.headerMask;
    uint16_t length = uint16_t(h);
    uint16_t check = uint16_t(h >> 16);
    ok = length >= 4 && check == uint16_t(~length);
    return length;
}

void ServerFraming::Feed(const uint8_t* data, size_t size) { pending_.insert(pending_.end(), data, data + size); }

std::optional<Bytes> ServerFraming::NextMessage() {
    if (pending_.size() < 4) return std::nullopt;
    bool ok = false;
    uint32_t length = DecodeLength(pending_.data(), ok);
    if (!ok) {
        badHeader_ = true;
        pending_.clear();
        return std::nullopt;
    }
    if (pending_.size() < length) return std::nullopt;
    Bytes wire(pending_.begin() + 4, pending_.begin() + length);
    pending_.erase(pending_.begin(), pending_.begin() + length);
    return UnscrambleClientBody(wire);
}

uint8_t MessageReader::U8() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
uint16_t MessageReader::U16() {
    uint16_t lo = U8();
    return static_cast<uint16_t>(lo | U8() << 8);
}
uint32_t MessageReader::U32() {
    uint32_t lo = U16();
    return lo | uint32_t(U16()) << 16;
}
std::string MessageReader::Str() {
    std::string text;
    while (at_ < bytes_.size() && bytes_[at_] != 0) text.push_back(static_cast<char>(bytes_[at_++]));
    if (at_ < bytes_.size()) ++at_;
    return text;
}

}  // namespace testsupport
