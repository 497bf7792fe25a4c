// The tile decoder: bundle bytes to pixels, and its thread's reads and cache writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/loading/TileDecoder.h"
#include "platform/base/Files.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/render/backend/Image.h"
#include "tools/contentgen/ContentGen.h"

namespace {

using media::BundleEntry;
using media::BundleEntryKind;
using Outcome = TileDecoder::Outcome;

// Packs the data as a single entry, which is therefore also the bundle's main entry, the one the
// decoder looks at.
std::vector<uint8_t> Bundle(BundleEntryKind kind, std::vector<uint8_t> data) {
    return media::WriteBundle({BundleEntry{kind, "tile", std::move(data)}}).bytes;
}

TEST(TileDecoderTest, BundleBytesBecomeTheirImageOrNone) {
    const std::vector<render::Color32> red(4 * 2, render::Color32{200, 0, 0, 128});
    const std::vector<uint8_t> png = render::EncodePng(4, 2, red);
    // The header of a PNG larger than any ground image (4097 x 4097); refused before it is decoded.
    std::vector<uint8_t> huge = png;
    // A PNG stores its width at byte 16 and its height at byte 20, each as four bytes with the
    // highest first, so 00 00 10 01 reads as 0x1001 = 4097. The pixel data still belongs to the 4
    // x 2 image.
    for (size_t at : {16u, 20u}) huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x10, huge[at + 3] = 0x01;
    std::vector<uint8_t> damaged = Bundle(BundleEntryKind::Image, png);
    // One flipped byte past the bundle header is enough to break the checksum, so the bundle is
    // refused before its image matters.
    damaged[damaged.size() - 3] ^= 0xff;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a tile", Bundle(BundleEntryKind::Image, png), Outcome::Image},
        {"the bare image, no bundle", png, Outcome::NoImage},
        {"a bundle whose main entry is text", Bundle(BundleEntryKind::Text, {'h', 'i'}), Outcome::NoImage},
        {"a damaged bundle", damaged, Outcome::NoImage},
        {"a bundle of bytes that are no image", Bundle(BundleEntryKind::Image, {1, 2, 3, 4}), Outcome::NoImage},
        {"an image larger than any ground image", Bundle(BundleEntryKind::Image, huge), Outcome::NoImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileDecoder::Ticket ticket;
        // Decode is static and runs here on the test's own thread, so the ticket can be read as
        // soon as it returns.
        TileDecoder::Decode(c.bytes, ticket);
        EXPECT_EQ(ticket.outcome, c.outcome);
        if (c.outcome != Outcome::Image) {
            EXPECT_FALSE(ticket.error.empty());
            continue;
        }
        EXPECT_EQ(ticket.width, 4);
        EXPECT_EQ(ticket.height, 2);
        EXPECT_EQ(ticket.format, render::TextureFormat::ARGB32);
        ASSERT_EQ(ticket.pixels.size(), 8u);
        // Index 5 is the second pixel of the second row. Red stays 200 beside alpha 128, which
        // shows that colours are not multiplied by alpha; that would give about 100.
        EXPECT_EQ(ticket.pixels[5], (render::Color32{200, 0, 0, 128}));
    }
}

// On the decoder's thread: a missing file, a damaged cache copy (deleted), a download saved, and one the
// cache cannot keep (shown all the same).
TEST(TileDecoderTest, ReadsAndSavesOnItsThread) {
    // The process id keeps runs at the same time apart, and the delete clears what an earlier
    // process with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("tile-decoder-" + std::to_string(::getpid()));
    base::files::DeleteTree(folder);
    base::files::CreateDirectories(folder);
    const std::vector<uint8_t> tile = contentgen::ImageBundle("tile", 8, 8, 0x336699ff);
    ASSERT_TRUE(base::files::WriteAtomic(folder / "damaged.tile", "<html>try again later</html>"));
    // Because "blocked" is a plain file, no path below it can be created, which makes the later
    // save fail on any file system.
    ASSERT_TRUE(base::files::WriteAtomic(folder / "blocked", "a file where a folder belongs"));
    // The tickets are declared outside the block so that they can be examined after the decoder is
    // destroyed.
    std::shared_ptr<TileDecoder::Ticket> missing, damaged, saved, unsaved;
    {
        TileDecoder decoder;
        missing = decoder.Read((folder / "missing.tile").string(), true);
        damaged = decoder.Read((folder / "damaged.tile").string(), true);
        saved = decoder.Save((folder / "maps" / "saved.tile").string(), tile);
        unsaved = decoder.Save((folder / "blocked" / "unsaved.tile").string(), tile);
        // Waits for the thread's work before the decoder goes out of scope. The keepWaiting checks
        // below then show whether all four requests were finished.
        TileDecoder::WaitForIdle(10000);
    }
    for (const auto& ticket : {missing, damaged, saved, unsaved}) EXPECT_FALSE(ticket->keepWaiting());
    EXPECT_EQ(missing->outcome, Outcome::NoFile);
    EXPECT_EQ(damaged->outcome, Outcome::NoImage);
    EXPECT_FALSE(base::files::Exists(folder / "damaged.tile")) << "a cache copy that is no tile goes";
    EXPECT_EQ(saved->outcome, Outcome::Image);
    EXPECT_TRUE(saved->saved);
    // The file holds the bundle exactly as passed in, not the decoded pixels. The test never made
    // the "maps" folder, so saving has to create it.
    EXPECT_EQ(base::files::ReadAll(folder / "maps" / "saved.tile"), std::string(tile.begin(), tile.end()));
    EXPECT_EQ(unsaved->outcome, Outcome::Image);
    // A failed write shows up in the saved flag alone: the outcome is still Image and the size is
    // filled in.
    EXPECT_FALSE(unsaved->saved);
    EXPECT_EQ(unsaved->width, 8);
    base::files::DeleteTree(folder);
}

}  // namespace
