// The small shared operations of the global state holder.
#include "core/GameGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/engine/EngineFixture.h"

namespace {

using Bits = std::vector<int32_t>;

// Pins down two bit conversions by tables and the file helpers by writing and reading back real
// files. The conversions need no set-up and accept bad input without failing, while the file
// helpers report trouble through their return value. Each file test works in a temporary folder of
// its own.
TEST(HexToBits, FourBitsPerDigitFromTheLastDigitLowestBitFirst) {
    struct Case {
        const char* text;
        Bits bits;
    };
    // "1F" starts with its last digit: F gives 1, 1, 1, 1, then 1 gives 1, 0, 0, 0. The result has
    // four bits per character, even for one that is no digit.
    const Case cases[] = {
        {"A", {0, 1, 0, 1}},
        {"1F", {1, 1, 1, 1, 1, 0, 0, 0}},
        {"", {}},
        {"f0", {0, 0, 0, 0, 1, 1, 1, 1}},
        {"Z", {0, 0, 0, 0}},             // not a digit: zero bits, no error
        {"1-", {0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameGlobals::HexToBits(c.text), c.bits) << '"' << c.text << '"';
}

TEST(BitsToInt, MostSignificantFirstAndNeverPastTheList) {
    struct Case {
        Bits bits;
        int32_t start, count, expected;
    };
    // The first bit read is the highest: {1, 1, 0, 1} from position 1 for 3 bits reads 1, 0, 1,
    // which is 5. Positions outside the list still count as digits: {1, 1} from 1 for 3 reads 1,
    // 0, 0, which is 4. A negative count gives 0.
    const Case cases[] = {
        {{1, 0, 1}, 0, 3, 5},
        {{1, 0, 1}, 0, 0, 0},
        {{}, 0, 0, 0},
        {{1, 1, 0, 1}, 1, 3, 5},
        {{1, 1}, 1, 3, 4},   // bits past the end read 0
        {{1, 1}, -1, 2, 1},  // a position before the list reads 0
        {{1}, 5, 2, 0},
        {{1}, 0, -4, 0},
    };
    // The bit order is the reverse of what HexToBits returns, so the two do not undo each other:
    // "A" becomes {0, 1, 0, 1}, which reads here as 5, not 10.
    for (const auto& c : cases) {
        EXPECT_EQ(GameGlobals::BitsToInt(c.bits, c.start, c.count), c.expected)
            << "start " << c.start << " count " << c.count;
    }
}

class Files : public ::testing::Test {
protected:
    engine::testing::TemporaryFolder folder;
    std::string PathOf(const char* name) const { return (folder.path() / name).string(); }
};

TEST_F(Files, WrittenBytesReadBackExactlyForEveryLength) {
    // Covers an empty file, which must read back as empty data and not as none, and sizes just
    // below, at and above 1024 bytes.
    for (size_t length : {size_t{0}, size_t{1}, size_t{1023}, size_t{1024}, size_t{2048}, size_t{5000}}) {
        std::vector<uint8_t> data(length);
        for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
        const std::string path = PathOf("cache/sub/file.bin");
        // The folders cache and sub do not exist at first; writing has to create them.
        ASSERT_TRUE(GameGlobals::WriteFileBytes(path, data)) << length;
        auto read = GameGlobals::ReadFileBytes(path);
        ASSERT_TRUE(read.has_value()) << length;
        EXPECT_EQ(*read, data) << length;
    }
}

TEST_F(Files, WritingTwiceLeavesOnlyTheSecondContent) {
    const std::string path = PathOf("new/folder/offsets.txt");
    ASSERT_TRUE(GameGlobals::WriteFileBytes(path, std::vector<uint8_t>(3000, 'a')));
    // The second content is much shorter than the first, so without truncation 2998 old bytes
    // would remain behind it.
    ASSERT_TRUE(GameGlobals::WriteFileBytes(path, {'b', 'c'}));
    EXPECT_EQ(GameGlobals::ReadFileBytes(path), (std::vector<uint8_t>{'b', 'c'}));
}

TEST_F(Files, AMissingFileIsNoneNotAnException) {
    EXPECT_EQ(GameGlobals::ReadFileBytes(PathOf("absent.bin")), std::nullopt);
    EXPECT_EQ(GameGlobals::ReadFileBytes(folder.path().string()), std::nullopt) << "a folder is no file";
}

}  // namespace
