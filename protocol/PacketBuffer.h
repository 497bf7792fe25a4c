#pragma once
// Growable byte content with a read position and a byte-order flag: every protocol message is
// built and read through one, and data loaders read packed files with it. Reads past the end
// never fail: integers read as 0 without moving, texts and sub-buffers clip to what is there; such
// a read marks the buffer overrun, which tells a message that ends early from a whole one.
// A buffer has no lock; one thread uses it at a time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PacketBuffer {
public:
    // Inflated content is capped: a small hostile stream must not expand without bound.
    static constexpr size_t MaxInflatedSize = 64u << 20;

    PacketBuffer() = default;
    static PacketBuffer Wrap(std::vector<uint8_t> bytes);  // takes the array itself, position 0, order 0

    const std::vector<uint8_t>& Data() const { return data_; }
    std::span<const uint8_t> Bytes() const { return data_; }
    int32_t Length() const { return static_cast<int32_t>(data_.size()); }
    int32_t Position() const { return position_; }
    void SetPosition(int32_t position) { position_ = position; }
    int32_t Remaining() const { return Length() - position_; }
    // Whether a read since the last ClearOverrun wanted bytes past the end.
    bool Overran() const { return overran_; }
    void ClearOverrun() { overran_ = false; }

    int32_t ByteOrder() const { return byteOrder_; }
    void SetByteOrder(int32_t order);  // reorders the whole content when the order changes

    uint8_t ReadByte();
    int32_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    std::string ReadText(int32_t count, std::string_view encodingName);
    PacketBuffer ReadBuffer(int32_t count) { return ReadBufferAt(0, count); }
    PacketBuffer ReadBufferAt(int32_t skip, int32_t count);

    void WriteByte(uint8_t value);
    void WriteInt16(int32_t value);  // the low 16 bits
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteText(std::string_view text, std::string_view encodingName);
    void WriteBytes(std::span<const uint8_t> bytes);  // reordered in a non-zero byte order
    void AppendRaw(std::span<const uint8_t> bytes);   // never reordered
    void Append(const PacketBuffer& other);           // never reordered

    uint8_t GetByte(int32_t index) const;
    void SetByte(int32_t index, uint8_t value);
    void Truncate(int32_t length);
    void Resize(int32_t length);
    void Reserve(size_t capacity) { data_.reserve(capacity); }

    // Whole-content inflate and deflate of a zlib stream. On failure the content stays, the error
    // text event is raised and nothing is thrown. Afterwards the position is 0 (inflate) or
    // length - 1 (deflate).
    void Decompress();
    void Compress();

    // Groups of four bytes reversed, then the remaining count mod 4 bytes reversed.
    static std::vector<uint8_t> SwapGroups(std::span<const uint8_t> bytes);

private:
    explicit PacketBuffer(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
    bool HasBytes(int32_t width) {
        const bool has =
            position_ >= 0 && static_cast<int64_t>(position_) + width <= static_cast<int64_t>(data_.size());
        if (!has) overran_ = true;
        return has;
    }
    uint32_t ReadRaw(int32_t width);
    void WriteRaw(uint32_t value, int32_t width);

    std::vector<uint8_t> data_;
    int32_t position_ = 0;
    int32_t byteOrder_ = 0;
    bool overran_ = false;
};
