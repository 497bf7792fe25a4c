/*
 * Checks the byte buffer behind the protocol's messages: reads, writes, byte order, sub-buffers,
 * text, and compression with its failure cases. Most single operations are rows of one table, each
 * run on a fresh buffer and compared by returned values and, where given, by the content and read
 * position afterwards. Strings go through GameSession's helpers, which work on the same buffer.
 * Failures of decompression do not throw here: they are counted through the ErrorText event, to
 * which a small scoped recorder subscribes.
 */
#include "protocol/PacketBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Zlib.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

PacketBuffer Make(Bytes content, int32_t order = 0) {
    auto buffer = PacketBuffer::Wrap(std::move(content));
    buffer.SetByteOrder(order);  // reorders: the cases below give the content as it stands afterwards
    return buffer;
}

struct Case {
    const char* name;
    Bytes content;
    // Performs the operations and returns what they read. A braced list is evaluated left to
    // right, so several reads in one list happen in the order written.
    std::function<std::vector<int64_t>(PacketBuffer&)> act;
    std::vector<int64_t> results;
    // Nullopt leaves the content unchecked, which differs from an empty Bytes, which demands empty
    // content; the position works the same way.
    std::optional<Bytes> contentAfter;
    std::optional<int32_t> positionAfter;
};

TEST(PacketBuffer, Cases) {
    const Case cases[] = {
        {"32-bit read with three bytes left reads 0 and does not move",
         {7, 8, 9},
         [](PacketBuffer& b) { return std::vector<int64_t>{b.ReadInt32(), b.ReadByte()}; },
         {0, 7},
         std::nullopt,
         1},
        {"signed and unsigned 16-bit of FF FF",
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](PacketBuffer& b) { return std::vector<int64_t>{b.ReadInt16(), b.ReadUInt16()}; },
         {-1, 65535},
         std::nullopt,
         4},
        {"32-bit reads little-endian, both signednesses",
         {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF},
         [](PacketBuffer& b) { return std::vector<int64_t>{b.ReadInt32(), b.ReadUInt32()}; },
         {0x12345678, 0xFFFFFFFFll},
         std::nullopt,
         8},
        {"16-bit write keeps the low bits",
         {},
         [](PacketBuffer& b) {
             // 70000 is 0x11170, so 0x1170 is kept and stored as 70 11. The write appends and
             // leaves the read position at 0.
             b.WriteInt16(70000);
             return std::vector<int64_t>{};
         },
         {},
         Bytes{0x70, 0x11},
         0},
        {"byte order 1 reverses groups of four, then the rest",
         {1, 2, 3, 4, 5, 6},
         [](PacketBuffer& b) {
             b.SetByteOrder(1);
             return std::vector<int64_t>{};
         },
         {},
         Bytes{4, 3, 2, 1, 6, 5},
         0},
        {"byte order back to 0 restores the content",
         {1, 2, 3, 4, 5, 6},
         [](PacketBuffer& b) {
             b.SetByteOrder(1);
             // Changing the order reverses the same groups a second time, which undoes the first
             // change.
             b.SetByteOrder(0);
             return std::vector<int64_t>{};
         },
         {},
         Bytes{1, 2, 3, 4, 5, 6},
         0},
        {"big-endian write and read of a 32-bit value",
         {},
         [](PacketBuffer& b) {
             b.SetByteOrder(1);
             b.WriteInt32(1);
             return std::vector<int64_t>{b.ReadInt32()};
         },
         {1},
         Bytes{0, 0, 0, 1},
         4},
        {"ReadBuffer of 0 takes the rest",
         {1, 2, 3, 4, 5},
         [](PacketBuffer& b) {
             b.ReadByte();
             // A count of 0 means whatever is left: after one byte is read, the four bytes 2 to 5,
             // and the position moves to the end.
             auto rest = b.ReadBuffer(0);
             return std::vector<int64_t>{rest.Length(), rest.GetByte(0), rest.GetByte(3)};
         },
         {4, 2, 5},
         std::nullopt,
         5},
        {"ReadBufferAt past the end gives an empty buffer",
         {1, 2, 3},
         [](PacketBuffer& b) {
             auto none = b.ReadBufferAt(10, 2);
             return std::vector<int64_t>{none.Length()};
         },
         {0},
         std::nullopt,
         std::nullopt},
        {"ReadBufferAt clips the count",
         {1, 2, 3, 4},
         [](PacketBuffer& b) {
             // Only three bytes follow offset 1, so the count of 10 becomes 3, and the read
             // position ends behind them at 4.
             auto part = b.ReadBufferAt(1, 10);
             return std::vector<int64_t>{part.Length(), part.GetByte(0)};
         },
         {3, 2},
         std::nullopt,
         4},
        {"string stops at its zero and leaves the next byte",
         {0x41, 0x42, 0x00, 0x43},
         [](PacketBuffer& b) {
             // Position 3 shows that the terminator was consumed, though it is not part of the
             // text.
             auto text = GameSession::ReadString(b);
             return std::vector<int64_t>{static_cast<int64_t>(text.size()), text[0], text[1]};
         },
         {2, 'A', 'B'},
         std::nullopt,
         3},
        {"string on an empty rest is empty",
         {},
         [](PacketBuffer& b) { return std::vector<int64_t>{static_cast<int64_t>(GameSession::ReadString(b).size())}; },
         {0},
         std::nullopt,
         0},
        {"GetByte out of range is 0; SetByte grows with zeros",
         {9},
         [](PacketBuffer& b) {
             int64_t outside = b.GetByte(5) + b.GetByte(-1);
             // Index 3 lies beyond the single byte, so 1 and 2 are filled with zeros; the negative
             // index in the next call changes nothing.
             b.SetByte(3, 7);
             b.SetByte(-1, 1);
             return std::vector<int64_t>{outside};
         },
         {0},
         Bytes{9, 0, 0, 7},
         0},
        {"Truncate to 0 clears; Resize grows with zeros",
         {1, 2, 3},
         [](PacketBuffer& b) {
             b.Truncate(0);
             // The content is already empty, so growing gives two zeros and does not bring back 1
             // and 2.
             b.Resize(2);
             return std::vector<int64_t>{};
         },
         {},
         Bytes{0, 0},
         0},
        {"big-endian text write reorders its own bytes only",
         {9},
         [](PacketBuffer& b) {
             b.SetByteOrder(1);
             // The groups start at the text's first byte: abcd is reversed and e stands alone.
             // Grouping from the start of the buffer would have moved the 9.
             b.WriteText("abcde", "utf-8");
             return std::vector<int64_t>{};
         },
         {},
         Bytes{9, 'd', 'c', 'b', 'a', 'e'},
         0},
        {"big-endian text read decodes from the reordered content",
         {'d', 'c', 'b', 'a', 'f', 'e'},
         [](PacketBuffer& b) {
             b.SetByteOrder(1);  // the content becomes a b c d e f
             // The checked characters are 'd' and 'b', so the read takes its text from the groups
             // turned round once more, not from a b c.
             auto text = b.ReadText(3, "utf-8");
             return std::vector<int64_t>{text[0], text[2]};
         },
         {'d', 'b'},
         std::nullopt,
         3},
        {"text read clips to the content",
         {'a', 'b', 'c'},
         [](PacketBuffer& b) {
             b.ReadByte();
             // One byte is already read, so only two of the ten asked for are there.
             auto text = b.ReadText(10, "utf-8");
             return std::vector<int64_t>{static_cast<int64_t>(text.size())};
         },
         {2},
         std::nullopt,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto buffer = Make(c.content);
        EXPECT_EQ(c.act(buffer), c.results);
        if (c.contentAfter) {
            EXPECT_EQ(buffer.Data(), *c.contentAfter);
        }
        if (c.positionAfter) {
            EXPECT_EQ(buffer.Position(), *c.positionAfter);
        }
    }
}

TEST(PacketBuffer, StringOfExactlyTheLimitLeavesItsTerminator) {
    PacketBuffer buffer;
    // At the limit ReadString stops by count and leaves the zero unread, unlike a shorter string.
    // The 0x55 proves that the 0 read before it was the terminator and not a read past the end.
    std::string text(GameSession::MaxStringBytes, 'x');
    GameSession::WriteString(buffer, text);
    buffer.WriteByte(0x55);
    EXPECT_EQ(GameSession::ReadString(buffer), text);
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.ReadByte(), 0x55);
}

TEST(PacketBuffer, StringRoundTripsUtf8AndReplacesInvalidBytes) {
    PacketBuffer buffer;
    GameSession::WriteString(buffer, "\xE4\xBD\xA0\xE5\xA5\xBD ok");
    // 0xFF cannot occur in UTF-8, so it becomes the replacement character U+FFFD, bytes EF BF BD,
    // and the valid letter after it survives.
    buffer.AppendRaw(Bytes{0xFF, 'a', 0});
    EXPECT_EQ(GameSession::ReadString(buffer), "\xE4\xBD\xA0\xE5\xA5\xBD ok");
    // The literal is in two parts because a hex escape takes every hex digit that follows, and 'a'
    // is one.
    EXPECT_EQ(GameSession::ReadString(buffer), "\xEF\xBF\xBD" "a");
}

struct ErrorTexts {
    std::vector<std::string> seen;
    ErrorTexts() {
        MessageCallbackTable::ErrorText.Add(this, [this](const Value& v) { seen.push_back(v.AsText()); });
    }
    // The handler holds `this`, so it comes off before `seen` is destroyed.
    ~ErrorTexts() { MessageCallbackTable::ErrorText.Remove(this); }
};

TEST(PacketBuffer, DecompressOfGarbageKeepsContentAndReportsOnce) {
    ErrorTexts errors;
    auto buffer = PacketBuffer::Wrap({1, 2, 3, 4});
    // Moves the position to 1 so that the 0 checked below proves the rewind, which happens even
    // when decompression fails.
    buffer.ReadByte();
    buffer.Decompress();
    EXPECT_EQ(buffer.Data(), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(buffer.Position(), 0);
    EXPECT_EQ(errors.seen.size(), 1u);
}

TEST(PacketBuffer, CompressAndDecompressRoundTrip) {
    for (size_t size : {0u, 1u, 1025u, 70000u}) {
        SCOPED_TRACE(size);
        Bytes original(size);
        // The second term keeps the pattern from simply repeating every 256 bytes.
        for (size_t i = 0; i < size; ++i) original[i] = static_cast<uint8_t>(i * 7 + i / 100);
        auto buffer = PacketBuffer::Wrap(original);
        buffer.Compress();
        // Compress leaves the position on the last byte of the stream, so Decompress has to work
        // on the whole content wherever the position stands.
        EXPECT_EQ(buffer.Position(), buffer.Length() - 1);
        EXPECT_EQ(buffer.GetByte(0), 0x78);  // zlib stream header
        buffer.Decompress();
        EXPECT_EQ(buffer.Data(), original);
        EXPECT_EQ(buffer.Position(), 0);
    }
}

TEST(PacketBuffer, StreamWhoseCompressedSizeIs1025Inflates) {
    // Incompressible bytes stored: find a length whose zlib stream is exactly 1025 bytes.
    for (size_t size = 900; size < 1100; ++size) {
        Bytes original(size);
        // The seed starts afresh for each size, so each run tries the same bytes and a shorter
        // input is the beginning of a longer one.
        uint32_t seed = 12345;
        for (auto& b : original) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        auto buffer = PacketBuffer::Wrap(original);
        buffer.Compress();
        if (buffer.Length() != 1025) continue;
        buffer.Decompress();
        EXPECT_EQ(buffer.Data(), original);
        return;
    }
    // Without this the test would pass having checked nothing, should no size hit 1025.
    FAIL() << "no length gave a 1025-byte stream";
}

TEST(PacketBuffer, InflatedSizeIsCapped) {
    ErrorTexts errors;
    // A zlib stream of zeros that would inflate past the cap.
    std::vector<uint8_t> zeros(PacketBuffer::MaxInflatedSize + 1024, 0);
    Bytes stream = base::Deflate(zeros.data(), zeros.size());
    zeros = {};
    auto buffer = PacketBuffer::Wrap(stream);
    buffer.Decompress();
    // A refused stream stays in its compressed form, and the refusal is reported once.
    EXPECT_EQ(buffer.Data(), stream);
    EXPECT_EQ(errors.seen.size(), 1u);
}

}  // namespace
