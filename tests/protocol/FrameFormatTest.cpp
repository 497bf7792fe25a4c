/*
 * Checks the wire layout of frames in both directions against layouts written out by hand, then
 * the header's bytes, the agreement of the two body transforms, and the loading of keys from
 * settings. Expected builds a body from a list of masked items; the client's frames are compared
 * with it directly, and the server's come from the test framing and are decoded again. The masks
 * in TestKeys are fixed, so these layouts do not depend on deployment settings.
 */
#include "protocol/FrameFormat.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/protocol/ServerFraming.h"

namespace {

using testsupport::Bytes;

// The masks within each array differ from one another, so using the wrong index changes the bytes
// and fails the comparison.
ScrambleKeys TestKeys() {
    ScrambleKeys keys;
    keys.headerMask = 0xA1B2C3D4u;
    keys.wordMasks = {0x11111111u, 0x22222222u, 0x44444444u, 0x88888888u};
    keys.byteMasks = {0x0Fu, 0xF0u, 0x3Cu};
    return keys;
}

// One item of an expected wire body: a plain word (by index) masked by W[mask], or a plain
// tail byte (by offset) masked by Z[mask].
struct WireItem {
    bool word;
    // For a word, 1 means bytes 4 to 7; for a tail byte it is the offset in the whole body, as 8
    // and 9 in the ten-byte cases.
    int plain;
    int mask;
};

enum class Direction { ClientToServer, ServerToClient };

struct FrameCase {
    size_t size;
    Direction direction;
    std::vector<WireItem> wire;
};

// Low byte first: 30 41 52 63 gives 0x63524130. The caller must leave four bytes from `at` on.
uint32_t WordAt(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Masks the word, then writes it low byte first: 0x63524130 under 0x11111111 is 0x72435021, sent
// as 21 50 43 72.
Bytes Expected(const Bytes& plain, const std::vector<WireItem>& items, const ScrambleKeys& keys) {
    Bytes out;
    for (const auto& item : items) {
        if (item.word) {
            uint32_t w = WordAt(plain, size_t(item.plain) * 4) ^ keys.wordMasks[size_t(item.mask)];
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
        } else {
            out.push_back(plain[size_t(item.plain)] ^ keys.byteMasks[size_t(item.mask)]);
        }
    }
    return out;
}

TEST(FrameFormat, WorkedLayoutsInBothDirections) {
    // In the eight-byte cases the words swap places both ways, but the client's mask follows the
    // plain index and the server's the place on the wire. Tail bytes keep their order, and their
    // mask index is the number of tail bytes left modulo 3: 0, 2, 1 for three of them, 2, 1 for
    // two.
    const FrameCase cases[] = {
        {2, Direction::ClientToServer, {{false, 0, 2}, {false, 1, 1}}},
        {2, Direction::ServerToClient, {{false, 0, 2}, {false, 1, 1}}},
        {4, Direction::ClientToServer, {{true, 0, 0}}},
        {4, Direction::ServerToClient, {{true, 0, 0}}},
        {8, Direction::ClientToServer, {{true, 1, 1}, {true, 0, 0}}},
        {8, Direction::ServerToClient, {{true, 1, 0}, {true, 0, 1}}},
        {10, Direction::ClientToServer, {{true, 1, 1}, {true, 0, 0}, {false, 8, 2}, {false, 9, 1}}},
        {10, Direction::ServerToClient, {{true, 1, 0}, {true, 0, 1}, {false, 8, 2}, {false, 9, 1}}},
        {7, Direction::ClientToServer, {{true, 0, 0}, {false, 4, 0}, {false, 5, 2}, {false, 6, 1}}},
    };
    const auto keys = TestKeys();
    const testsupport::ServerFraming server(keys);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.direction == Direction::ClientToServer ? " client" : " server"));
        Bytes plain(c.size);
        // Up to ten bytes the values run from 0x30 to 0xC9 without wrapping, so no two are equal
        // and a misplaced byte shows.
        for (size_t i = 0; i < c.size; ++i) plain[i] = uint8_t(0x30 + i * 17);
        const Bytes expected = Expected(plain, c.wire, keys);

        if (c.direction == Direction::ClientToServer) {
            std::vector<uint8_t> frame;
            FrameFormat::AppendClientFrame(plain, keys, frame);
            ASSERT_EQ(frame.size(), c.size + 4);
            EXPECT_EQ(Bytes(frame.begin() + 4, frame.end()), expected);
            // The server side reads it back.
            testsupport::ServerFraming reader(keys);
            reader.Feed(frame.data(), frame.size());
            EXPECT_EQ(reader.NextMessage(), plain);
        } else {
            Bytes frame = server.Frame(plain);
            Bytes wire(frame.begin() + 4, frame.end());
            EXPECT_EQ(wire, expected);
            auto header = FrameFormat::DecodeHeader(frame.data(), keys);
            EXPECT_TRUE(header.Valid());
            // The length counts the four header bytes as well: a body of 10 gives 14.
            EXPECT_EQ(header.length, int16_t(c.size + 4));
            Bytes back(c.size);
            FrameFormat::TransformBody(wire.data(), wire.size(), keys, back.data());
            EXPECT_EQ(back, plain);
        }
    }
}

TEST(FrameFormat, HeaderHalvesBeforeTheMask) {
    ScrambleKeys keys = TestKeys();
    // A zero mask leaves the XOR without effect, so the halves can be read directly: the length 14
    // is 0x000E, and its complement 0xFFF1 is the check.
    keys.headerMask = 0;
    uint8_t out[4];
    FrameFormat::EncodeHeader(14, keys, out);
    // Wire order x3 x0 x1 x2 of H = 0xFFF1000E.
    EXPECT_EQ((Bytes{out, out + 4}), (Bytes{0xFF, 0x0E, 0x00, 0xF1}));
    auto header = FrameFormat::DecodeHeader(out, keys);
    EXPECT_EQ(header.length, 14);
    EXPECT_EQ(header.check, int16_t(0xFFF1));
}

TEST(FrameFormat, VectorPathMatchesTheSimpleForm) {
    const auto keys = TestKeys();
    // Covers each remainder after groups of words or wider blocks, and size 0, where there is
    // nothing to read or write.
    for (size_t size = 0; size < 200; ++size) {
        Bytes in(size);
        for (size_t i = 0; i < size; ++i) in[i] = uint8_t(i * 31 + 7);
        Bytes fast(size), simple(size);
        FrameFormat::TransformBody(in.data(), size, keys, fast.data());
        FrameFormat::TransformBodySimple(in.data(), size, keys, simple.data());
        ASSERT_EQ(fast, simple) << size;
    }
}

}  // namespace

#include "platform/base/Settings.h"

namespace {

TEST(ScrambleKeys, DeploymentSettingsOverrideTheDefaults) {
    base::settings::SetForTest("protocol.word_mask_2", "7");
    // The setting is decimal text: 305419896 is 0x12345678.
    base::settings::SetForTest("protocol.header_mask", "305419896");
    auto keys = ScrambleKeys::FromSettings();
    base::settings::ResetForTest();
    const auto defaults = ScrambleKeys::Defaults();
    EXPECT_EQ(keys.wordMasks[2], 7u);
    EXPECT_EQ(keys.headerMask, 0x12345678u);
    EXPECT_EQ(keys.wordMasks[0], defaults.wordMasks[0]);
    EXPECT_EQ(keys.byteMasks, defaults.byteMasks);
    // Read again after the reset, which shows that the earlier override was not kept.
    EXPECT_EQ(ScrambleKeys::FromSettings().headerMask, defaults.headerMask);
}

}  // namespace
