/*
 * Checks the way from pixel arrays to PNG bytes or files and back, and what the decoder refuses.
 * Most tests build their bytes in memory, from Gradient through EncodePng or by hand, and give
 * them to DecodeImage; stb is called directly where a test needs a view of the file, or a JPEG,
 * that does not come from the code under test. The tests that write files work in a folder of
 * their own under the system's temporary directory and remove it at the end.
 */
#include "platform/render/backend/Image.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

namespace render {
namespace {

// Takes the length from the array type, so zero bytes inside the literal are kept where a C string
// would stop. N - 1 drops only the terminator the compiler adds.
template <std::size_t N>
std::vector<std::uint8_t> Bytes(const char (&text)[N]) {
    return {reinterpret_cast<const std::uint8_t*>(text), reinterpret_cast<const std::uint8_t*>(text) + N - 1};
}

// Pixels row by row, (x, y) at index y * w + x, with red telling the column and green the row, so
// swapped or mirrored rows show. In a 5 by 3 picture, (4, 2) is {40, 40, 7, 251}. Red wraps from x
// = 26 on (260 becomes 4).
std::vector<Color32> Gradient(int w, int h) {
    std::vector<Color32> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 20), 7,
                              static_cast<std::uint8_t>(255 - x)});
    return pixels;
}

TEST(Image, PngRoundTripKeepsRowsBottomUp) {
    auto pixels = Gradient(5, 3);
    auto png = EncodePng(5, 3, pixels);
    ASSERT_FALSE(png.empty());
    Image image;
    ASSERT_TRUE(DecodeImage(png, image));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_TRUE(image.hasAlpha);
    // PNG is lossless, so the match is exact. It would also hold if neither side flipped the rows;
    // the next test pins the order in the file.
    EXPECT_EQ(image.pixels, pixels);
}

TEST(Image, PngFileIsStoredTopRowFirst) {
    // The bottom row is red, the top row blue: a viewer (stb reads the file as stored) sees blue on top.
    std::vector<Color32> pixels = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    auto png = EncodePng(1, 2, pixels);
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds. At one pixel wide, raw[0] to raw[3] are the top
    // row and raw[4] starts the bottom one.
    stbi_uc* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[2], 255);
    EXPECT_EQ(raw[4], 255);
    stbi_image_free(raw);
}

TEST(Image, RefusesBadInput) {
    // The signature rows start like a real file and then end. The 2048 by 2048 PNM announces 2048
    // * 2048 * 3 * 2 = 25,165,824 bytes of samples and brings two.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"png signature only", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
        {"jpeg signature only", {0xFF, 0xD8, 0xFF}},
        // Formats the image library reads besides PNG and JPEG are refused, sound or not.
        {"8-bit PNM", Bytes("P6 1 1 255 \x01\x02\x03")},
        {"16-bit PNM larger than its bytes", Bytes("P6 2048 2048 65535 \0\0")},
        {"16-bit PNM header", Bytes("P6 2 7562 7462")},
        {"BMP", Bytes("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0"
                      "\0\0\0\0\4\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\2\3\0")},
    };
    for (auto& c : cases) {
        Image image;
        // A marker value: a refused decode must leave the caller's image as it was.
        image.width = 9;
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, image, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(image.width, 9) << c.name;
    }
}

TEST(Image, JpegDecodes) {
    std::vector<std::uint8_t> jpeg;
    // stb may hand over its output in several pieces, so each is appended to the vector passed as
    // context.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    const std::vector<std::uint8_t> grey(8 * 4 * 3, 128);
    ASSERT_NE(stbi_write_jpg_to_func(sink, &jpeg, 8, 4, 3, grey.data(), 90), 0);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(jpeg, image, &error)) << error;
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    // Only size and alpha are checked: JPEG is lossy and has no alpha channel.
    EXPECT_FALSE(image.hasAlpha);
}

TEST(Image, JpegHuffmanTableWithTooManyCodesIsRefused) {
    // 257 codes: the image library would build the table past its end.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
    // Sixteen counts, one for each code length: 2 of length 15 and 255 of length 16 give 257, one
    // more than the 256 values a byte symbol can have.
    for (int length = 1; length <= 16; ++length) jpeg.push_back(length == 15 ? 2 : length == 16 ? 255 : 0);
    // The symbols themselves are there, so the count is what is wrong, not a lack of bytes.
    jpeg.resize(jpeg.size() + 257, 0);
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImage(jpeg, image, &error));
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(error.rfind("corrupt JPEG", 0), 0u) << error;
}

TEST(Image, PngChunkLongerThanTheBytesIsRefused) {
    // A few bytes announcing a chunk of 1.2 GB must not make the decoder reserve that much.
    auto png = EncodePng(4, 4, Gradient(4, 4));
    // 33 = 8 bytes of signature + 25 of header chunk (length 4, type 4, data 13, checksum 4).
    std::vector<std::uint8_t> hostile(png.begin(), png.begin() + 33);  // signature and header chunk
    // The length is big-endian: 0x49484400 = 1,229,472,768, followed by the chunk type and just
    // two bytes of data.
    hostile.insert(hostile.end(), {0x49, 0x48, 0x44, 0x00, 'I', 'D', 'A', 'T', 0x78, 0x5E});
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImage(hostile, image, &error));
    // The exact text shows that the length check refused it, not a later step.
    EXPECT_EQ(error, "PNG chunk longer than the image bytes");
}

TEST(Image, TruncatedPngIsRefused) {
    auto png = EncodePng(16, 16, Gradient(16, 16));
    png.resize(png.size() / 2);
    Image image;
    EXPECT_FALSE(DecodeImage(png, image));
}

TEST(Image, OversizedHeaderIsRefusedBeforeDecoding) {
    auto png = EncodePng(64, 64, Gradient(64, 64));
    Image image;
    // The limit counts pixels and is inclusive: 64 * 64 = 4096 is over 4032 and refused, while the
    // same bytes pass at 4096.
    EXPECT_FALSE(DecodeImage(png, image, nullptr, 64 * 63));
    EXPECT_TRUE(DecodeImage(png, image, nullptr, 64 * 64));
}

TEST(Image, WritePngReplacesTheFile) {
    auto dir = std::filesystem::temp_directory_path() / "cellrealm_image_test";
    std::filesystem::create_directories(dir);
    auto path = (dir / "shot.png").string();
    ASSERT_TRUE(WritePng(path, 2, 2, Gradient(2, 2)));
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    Image image;
    ASSERT_TRUE(DecodeImage(bytes, image));
    EXPECT_EQ(image.pixels, Gradient(2, 2));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // Counts the folder's entries, so a leftover under any other name is caught as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "no temporary file stays behind";
    std::filesystem::remove_all(dir);
}

TEST(Image, WritePngCreatesMissingFolders) {
    // As the README's headless command does in a fresh clone: --screenshot out/frame.png.
    auto dir = std::filesystem::temp_directory_path() / "cellrealm_image_folder_test";
    // Folders left by an earlier run would let the test pass without WritePng creating any.
    std::filesystem::remove_all(dir);
    const auto path = dir / "out" / "nested" / "frame.png";
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), 2, 2, Gradient(2, 2), &error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    Image image;
    ASSERT_TRUE(DecodeImage(bytes, image));
    EXPECT_EQ(image.pixels, Gradient(2, 2));
    // A folder cannot be written over.
    EXPECT_FALSE(WritePng((dir / "out").string(), 2, 2, Gradient(2, 2), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace render
