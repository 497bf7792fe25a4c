/*
 * Round trips buffers through base::Deflate and base::Inflate, then feeds Inflate input it has to
 * refuse. Inflate takes the packed bytes and a cap on the output size, and answers with an
 * optional that is empty on refusal. The cases cover a cap one byte too small, a damaged body or
 * checksum, a cut stream, foreign bytes and no bytes.
 */
#include "platform/base/Zlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Repeatable bytes that are not one flat run: index 8 gives 56 ^ 1 = 57.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7) ^ (i >> 3));
    return bytes;
}

TEST(Zlib, RoundTripsAtSeveralSizes) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{1025}, size_t{100000}}) {
        const auto plain = Pattern(size);
        const auto packed = base::Deflate(plain.data(), plain.size());
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 0x78) << "zlib header";
        const auto unpacked = base::Inflate(packed.data(), packed.size(), size);
        ASSERT_TRUE(unpacked.has_value()) << size;
        EXPECT_EQ(*unpacked, plain);
    }
}

TEST(Zlib, InflateRefusesOutputOverTheCap) {
    const std::vector<uint8_t> plain(50000, 'a');
    const auto packed = base::Deflate(plain.data(), plain.size());
    // The cap is inclusive: 49999 refuses this stream of 50000 bytes, 50000 accepts it.
    EXPECT_FALSE(base::Inflate(packed.data(), packed.size(), plain.size() - 1).has_value());
    EXPECT_TRUE(base::Inflate(packed.data(), packed.size(), plain.size()).has_value());
}

TEST(Zlib, InflateRefusesDataThatIsNotOneWholeStream) {
    const auto plain = Pattern(3000);
    const auto packed = base::Deflate(plain.data(), plain.size());
    auto badChecksum = packed;
    // The last byte belongs to the Adler-32 trailer, so the compressed body itself stays intact.
    badChecksum.back() ^= 0xFF;
    auto badBody = packed;
    badBody[packed.size() / 2] ^= 0x55;
    // Five bytes take the four of the trailer and one of the compressed data.
    const std::vector<uint8_t> truncated(packed.begin(), packed.end() - 5);
    // As a zlib header, 0x6865 fails the check that the first two bytes divide by 31.
    const std::vector<uint8_t> notZlib{'h', 'e', 'l', 'l', 'o'};
    struct Case {
        const char* name;
        const std::vector<uint8_t>& data;
    };
    const std::vector<uint8_t> empty;
    const Case cases[] = {{"checksum", badChecksum},
                          {"body", badBody},
                          {"truncated", truncated},
                          {"not zlib", notZlib},
                          {"empty", empty}};
    for (const auto& c : cases) EXPECT_FALSE(base::Inflate(c.data.data(), c.data.size(), 1 << 20)) << c.name;
}

}  // namespace
