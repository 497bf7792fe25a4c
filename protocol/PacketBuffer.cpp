/*
 * Holds one message as a byte vector with a read position, and reads or writes integers, text and
 * nested buffers in either byte order. Reads start from the position and update it; writes append
 * at the end and leave it alone. Reading too far gives zero, empty or shortened results, and the
 * text and buffer reads record it in overran_. Byte order zero is little-endian; with any other
 * value the vector is kept reversed in four-byte groups and integers are read big-endian.
 */
#include "protocol/PacketBuffer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/base/Zlib.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/ProtocolText.h"

PacketBuffer PacketBuffer::Wrap(std::vector<uint8_t> bytes) { return PacketBuffer(std::move(bytes)); }

// Reverses each group of four bytes, and a shorter tail by itself: 1 2 3 4 5 6 becomes 4 3 2 1 6
// 5. A second pass over the same bytes restores them, which ReadText relies on.
std::vector<uint8_t> PacketBuffer::SwapGroups(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out(bytes.size());
    size_t whole = bytes.size() / 4 * 4;
    for (size_t i = 0; i < whole; i += 4) {
        out[i] = bytes[i + 3];
        out[i + 1] = bytes[i + 2];
        out[i + 2] = bytes[i + 1];
        out[i + 3] = bytes[i];
    }
    size_t rest = bytes.size() - whole;
    for (size_t k = 0; k < rest; ++k) out[whole + k] = bytes[bytes.size() - 1 - k];
    return out;
}

void PacketBuffer::SetByteOrder(int32_t order) {
    if (order == byteOrder_) return;
    // Only the zero/non-zero distinction reorders anything.
    if ((order != 0) != (byteOrder_ != 0)) data_ = SwapGroups(data_);
    byteOrder_ = order;
}

// Checks no bounds, so callers test HasBytes first. An aligned 32-bit value reads the same in both
// orders: 01 02 03 04 gives 0x04030201 from the back, and its reordered form 04 03 02 01 gives the
// same from the front.
uint32_t PacketBuffer::ReadRaw(int32_t width) {
    const uint8_t* p = data_.data() + position_;
    uint32_t value = 0;
    if (byteOrder_ == 0) {
        for (int32_t i = width - 1; i >= 0; --i) value = (value << 8) | p[i];
    } else {
        for (int32_t i = 0; i < width; ++i) value = (value << 8) | p[i];
    }
    position_ += width;
    return value;
}

uint8_t PacketBuffer::ReadByte() {
    if (!HasBytes(1)) return 0;
    return data_[static_cast<size_t>(position_++)];
}

int32_t PacketBuffer::ReadInt16() {
    if (!HasBytes(2)) return 0;
    // The cast to int16_t restores the sign before widening: 0xFFFE becomes -2, not 65534.
    return static_cast<int16_t>(ReadRaw(2));
}

uint16_t PacketBuffer::ReadUInt16() {
    if (!HasBytes(2)) return 0;
    return static_cast<uint16_t>(ReadRaw(2));
}

int32_t PacketBuffer::ReadInt32() {
    if (!HasBytes(4)) return 0;
    return static_cast<int32_t>(ReadRaw(4));
}

uint32_t PacketBuffer::ReadUInt32() {
    if (!HasBytes(4)) return 0;
    return ReadRaw(4);
}

std::string PacketBuffer::ReadText(int32_t count, std::string_view encodingName) {
    if (count <= 0) return {};
    if (position_ < 0 || position_ >= Length()) {
        overran_ = true;
        return {};
    }
    if (count > Length() - position_) {
        overran_ = true;
        // Takes what is left: at position 8 of 10, a count of 5 reads 2 bytes and ends at 10.
        count = Length() - position_;
    }
    std::string_view raw;
    std::vector<uint8_t> swapped;
    if (byteOrder_ == 0) {
        raw = std::string_view(reinterpret_cast<const char*>(data_.data()) + position_, static_cast<size_t>(count));
    } else {
        // Text needs its bytes in natural order. The whole buffer is swapped because groups count
        // from its start, not from the position.
        swapped = SwapGroups(data_);
        raw = std::string_view(reinterpret_cast<const char*>(swapped.data()) + position_, static_cast<size_t>(count));
    }
    position_ += count;
    return DecodeProtocolText(raw, encodingName);
}

// Skips, then copies count bytes; zero or less means the rest. With length 10, position 2 and skip
// 3, a count of 4 takes bytes 5 to 8 and ends at 9. Only an explicit count can set overran_. The
// sums are 64-bit so large arguments cannot overflow.
PacketBuffer PacketBuffer::ReadBufferAt(int32_t skip, int32_t count) {
    int64_t length = Length();
    int64_t start = static_cast<int64_t>(position_) + skip;
    int64_t take = count;
    if (take <= 0) take = length - start;
    if (start + take > length) {
        if (count > 0) overran_ = true;
        take = length - start;
    }
    // A start past the end (or before the start) gives an empty buffer, never a negative copy.
    if (take < 0 || start < 0) {
        if (count > 0) overran_ = true;
        take = 0;
    }
    std::vector<uint8_t> bytes;
    if (take > 0) bytes.assign(data_.begin() + start, data_.begin() + start + take);
    position_ = static_cast<int32_t>(std::clamp<int64_t>(start + take, INT32_MIN, INT32_MAX));
    return Wrap(std::move(bytes));
}

void PacketBuffer::WriteRaw(uint32_t value, int32_t width) {
    uint8_t bytes[4];
    // Lays the value out low byte first; for a non-zero order WriteBytes then reverses it into the
    // big-endian form ReadRaw expects.
    for (int32_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    if (byteOrder_ != 0) {
        WriteBytes(std::span<const uint8_t>(bytes, static_cast<size_t>(width)));
        return;
    }
    // Every request builder writes through here: append without the reordering path.
    size_t at = data_.size();
    data_.resize(at + static_cast<size_t>(width));
    std::memcpy(data_.data() + at, bytes, static_cast<size_t>(width));
}

void PacketBuffer::WriteByte(uint8_t value) { data_.push_back(value); }
// Keeps the low 16 bits only, so 70000 is written as 4464.
void PacketBuffer::WriteInt16(int32_t value) { WriteRaw(static_cast<uint32_t>(value) & 0xFFFFu, 2); }
void PacketBuffer::WriteInt32(int32_t value) { WriteRaw(static_cast<uint32_t>(value), 4); }
void PacketBuffer::WriteUInt32(uint32_t value) { WriteRaw(value, 4); }

void PacketBuffer::WriteText(std::string_view text, std::string_view encodingName) {
    std::string encoded = EncodeProtocolText(text, encodingName);
    WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size()));
}

void PacketBuffer::WriteBytes(std::span<const uint8_t> bytes) {
    if (byteOrder_ == 0) {
        data_.insert(data_.end(), bytes.begin(), bytes.end());
    } else {
        auto swapped = SwapGroups(bytes);
        data_.insert(data_.end(), swapped.begin(), swapped.end());
    }
}

void PacketBuffer::AppendRaw(std::span<const uint8_t> bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }

void PacketBuffer::Append(const PacketBuffer& other) {
    // Inserting a vector's own range into itself is undefined, since growth can move the source,
    // so a self-append works from a copy.
    if (&other == this) {
        auto copy = other.data_;
        AppendRaw(copy);
        return;
    }
    AppendRaw(other.data_);
}

uint8_t PacketBuffer::GetByte(int32_t index) const {
    if (index < 0 || index >= Length()) return 0;
    return data_[static_cast<size_t>(index)];
}

void PacketBuffer::SetByte(int32_t index, uint8_t value) {
    if (index < 0) return;
    // Writing past the end grows the buffer and fills the gap with zeros. Truncate only shortens
    // and Resize only lengthens.
    if (index >= Length()) data_.resize(static_cast<size_t>(index) + 1, 0);
    data_[static_cast<size_t>(index)] = value;
}

void PacketBuffer::Truncate(int32_t length) {
    if (length < 0) length = 0;
    if (Length() > length) data_.resize(static_cast<size_t>(length));
}

void PacketBuffer::Resize(int32_t length) {
    if (length > Length()) data_.resize(static_cast<size_t>(length), 0);
}


void PacketBuffer::Decompress() {
    auto result = base::Inflate(data_.data(), data_.size(), MaxInflatedSize);
    if (result) {
        data_ = std::move(*result);
    } else {
        // On failure data_ keeps its compressed bytes and the error is raised as an event; the
        // position returns to the start either way.
        MessageCallbackTable::RaiseErrorText(Value::Text(std::string(ProtocolText::InflateFailed)));
    }
    position_ = 0;
}

void PacketBuffer::Compress() {
    try {
        data_ = base::Deflate(data_.data(), data_.size());
    } catch (...) {
        // A throw leaves data_ as it was, because the assignment never ran.
        MessageCallbackTable::RaiseErrorText(Value::Text(std::string(ProtocolText::DeflateFailed)));
    }
    position_ = Length() - 1;
}
