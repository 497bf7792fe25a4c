/*
 * Covers a texture's life from CPU pixels to device object, mostly against a recording device that
 * counts uploads. Writes go to the CPU copy; Handle creates the device texture and sends what has
 * changed, while Apply sends it to the current device. The copy may be dropped after an upload,
 * and later reads, writes and resizes then have no effect on the texture. Other tests cover image
 * loading, formats, render targets and filling a texture on a worker thread.
 */
#include "platform/render/backend/Texture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/render/backend/Image.h"
#include "platform/render/backend/RecordingDevice.h"

namespace render {
namespace {

// Makes a device current for a block. Declare it after the device: it is then destroyed first, and
// the current pointer is cleared before the device goes. It resets to null and not to the previous
// device, so scopes do not nest.
struct CurrentDeviceScope {
    explicit CurrentDeviceScope(Device& d) { SetCurrentDevice(&d); }
    ~CurrentDeviceScope() { SetCurrentDevice(nullptr); }
};

TEST(Texture, FormatCodes) {
    struct Case {
        int code;
        bool known;
        bool alpha;
    } cases[] = {{3, true, false}, {5, true, true}, {4, true, true}, {33, true, true}, {1, true, true},
                 {0, false, true}, {12, false, true}};
    for (auto& c : cases) {
        EXPECT_EQ(IsKnownTextureFormat(c.code), c.known) << c.code;
        // Alpha is checked for known codes alone; the last column of the two unknown rows is not
        // used.
        if (c.known) {
            EXPECT_EQ(HasAlpha(static_cast<TextureFormat>(c.code)), c.alpha) << c.code;
        }
    }
    // A code that is not known falls back to ARGB32.
    Texture unknown(2, 2, static_cast<TextureFormat>(12));
    EXPECT_EQ(unknown.Format(), TextureFormat::ARGB32);
    Texture rgb(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(rgb.GetPixel(0, 0).a, 255) << "a format without alpha is opaque";
}

TEST(Texture, SetPixelsAndApplyUploadOnce) {
    RecordingDevice device;
    CurrentDeviceScope scope(device);
    Texture t(4, 2);
    std::vector<Color32> pixels(8, Color32{1, 2, 3, 4});
    // Index 5 in rows of 4 is x 1, y 1.
    pixels[5] = {9, 9, 9, 9};
    t.SetPixels(pixels);
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{9, 9, 9, 9}));
    // The first request creates the device texture and uploads the pixels.
    const std::uint32_t id = t.Handle(device);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(device.FindTexture(id)->uploads, 1);
    t.Handle(device);
    EXPECT_EQ(device.FindTexture(id)->uploads, 1) << "no change, no upload";
    t.SetPixel(0, 0, {5, 5, 5, 5});
    // Apply takes no device and uploads to the current one, so the count rises without another
    // call to Handle.
    t.Apply();
    EXPECT_EQ(device.FindTexture(id)->uploads, 2);
}

TEST(Texture, OutOfRangePixelAccessIsSafe) {
    Texture t(2, 2);
    t.SetPixel(-1, 0, {1, 1, 1, 1});
    t.SetPixel(2, 0, {1, 1, 1, 1});
    // The block reaches past the right and top edges; only its first pixel lands, at (1, 1).
    t.SetPixels(1, 1, 2, 2, std::vector<Color32>(4, Color32{7, 7, 7, 7}));
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{7, 7, 7, 7}));
    EXPECT_EQ(t.GetPixel(0, 0), Color32{});
    EXPECT_EQ(t.GetPixel(5, 5), (Color32{7, 7, 7, 7})) << "reads clamp to the edge";
    t.SetPixels(0, 0, 2, 2, std::vector<Color32>(3));  // too few pixels: ignored
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{7, 7, 7, 7}));
}

TEST(Texture, ABlockInsideGoesToItsRowsAndLeavesTheRest) {
    Texture t(4, 3);
    const std::vector<Color32> block{{1, 0, 0, 1}, {2, 0, 0, 2}, {3, 0, 0, 3}, {4, 0, 0, 4}};
    // The block is read row by row: its pixel (0, 1) is index 1 * 2 + 0 = 2 and lands at (1, 2).
    t.SetPixels(1, 1, 2, 2, block);
    EXPECT_EQ(t.GetPixel(1, 1), block[0]);
    EXPECT_EQ(t.GetPixel(2, 1), block[1]);
    EXPECT_EQ(t.GetPixel(1, 2), block[2]);
    EXPECT_EQ(t.GetPixel(2, 2), block[3]);
    for (auto [x, y] : {std::pair{0, 0}, {3, 1}, {0, 2}, {3, 2}, {1, 0}}) EXPECT_EQ(t.GetPixel(x, y), Color32{}) << x << "," << y;
    Texture opaque(2, 1, TextureFormat::RGB24);
    opaque.SetPixels(0, 0, 2, 1, block);
    EXPECT_EQ(opaque.GetPixel(1, 0), (Color32{2, 0, 0, 255})) << "a format without alpha stays opaque";
}

TEST(Texture, LoadImageTakesSizeAndKeepsTextureOnBadBytes) {
    std::vector<Color32> pixels(6 * 3, Color32{10, 20, 30, 128});
    auto png = EncodePng(6, 3, pixels);
    // Size and format both come from the loaded image, so neither 4 by 4 nor the compressed format
    // survives.
    Texture t(4, 4, TextureFormat::CompressedRGBA);
    ASSERT_TRUE(t.LoadImage(png));
    EXPECT_EQ(t.Width(), 6);
    EXPECT_EQ(t.Height(), 3);
    EXPECT_EQ(t.Format(), TextureFormat::ARGB32);
    EXPECT_EQ(t.GetPixel(5, 2), (Color32{10, 20, 30, 128}));

    // Starts like a PNG but holds no image.
    std::vector<std::uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
    std::string error;
    EXPECT_FALSE(t.LoadImage(garbage, &error));
    EXPECT_EQ(t.Width(), 6) << "a failed load leaves the texture as it was";
    EXPECT_FALSE(error.empty());
}

TEST(Texture, JpegLoadsAsRgb) {
    std::vector<unsigned char> rgb(8 * 8 * 3, 200);
    std::vector<std::uint8_t> jpeg;
    // The encoder may hand over its output in several pieces, so each call appends.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(sink, &jpeg, 8, 8, 3, rgb.data(), 90));
    Texture t(2, 2, TextureFormat::ARGB32);
    ASSERT_TRUE(t.LoadImage(jpeg));
    EXPECT_EQ(t.Width(), 8);
    EXPECT_EQ(t.Format(), TextureFormat::RGB24);
    EXPECT_EQ(t.GetPixel(4, 4).a, 255);
    // JPEG is lossy, so the value is only close to 200.
    EXPECT_NEAR(t.GetPixel(4, 4).r, 200, 3);
}

TEST(Texture, SamplerSettingsReachTheDevice) {
    RecordingDevice device;
    Texture t(2, 2);
    t.SetWrap(WrapMode::Clamp);
    t.SetFilter(FilterMode::Point);
    const auto id = t.Handle(device);
    EXPECT_EQ(device.FindTexture(id)->wrap, WrapMode::Clamp);
    EXPECT_EQ(device.FindTexture(id)->filter, FilterMode::Point);
    t.SetWrap(WrapMode::Repeat);
    // The next Handle call carries a sampler change to a texture that already exists.
    t.Handle(device);
    EXPECT_EQ(device.FindTexture(id)->wrap, WrapMode::Repeat);
}

TEST(Texture, DeviceObjectsFollowTheDevice) {
    Texture t(2, 2);
    {
        // The texture outlives this device, so its old handle must not be taken for one of the
        // second device.
        RecordingDevice first;
        CurrentDeviceScope scope(first);
        ASSERT_NE(t.Handle(first), 0u);
        EXPECT_EQ(first.LiveTextures(), 1u);
    }
    RecordingDevice second;
    CurrentDeviceScope scope(second);
    const auto id = t.Handle(second);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(second.FindTexture(id)->uploads, 1) << "a new device gets the pixels again";
    t.ReleaseDeviceObjects();
    EXPECT_EQ(second.LiveTextures(), 0u);
}

// A texture that is only drawn lets go of its pixels once the device has them, and not before.
TEST(Texture, NoLongerReadableDropsThePixelsOnceUploaded) {
    Texture t(64, 32);
    t.SetPixel(1, 1, {9, 9, 9, 9});
    // The counter is shared by all textures, so the tests compare against a starting value and not
    // against zero.
    const std::size_t before = Texture::LivePixelBytes();
    t.MakeNoLongerReadable();
    EXPECT_FALSE(t.Readable());
    EXPECT_EQ(t.Pixels().size(), 64u * 32u) << "no device has them yet";
    std::uint32_t id = 0;
    {
        RecordingDevice device;
        CurrentDeviceScope scope(device);
        id = t.Handle(device);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(device.FindTexture(id)->uploads, 1);
        // Handle has just uploaded the pixels, so the drop requested earlier happens now.
        EXPECT_TRUE(t.Pixels().empty());
        EXPECT_EQ(Texture::LivePixelBytes(), before - 64u * 32u * sizeof(Color32));
        EXPECT_EQ(t.GetPixel(1, 1), Color32{});
        t.SetPixel(1, 1, {1, 1, 1, 1});
        t.Apply();
        EXPECT_EQ(device.FindTexture(id)->uploads, 1) << "nothing new to send: the device keeps its pixels";
        // Resizing is refused once the pixels are gone, and the old size stays.
        EXPECT_FALSE(t.Resize(8, 8));
        EXPECT_EQ(t.Width(), 64);
    }
    RecordingDevice second;
    CurrentDeviceScope scope(second);
    // With no CPU copy left, the pixel set at the start cannot come back; only the size and a
    // single upload are expected.
    id = t.Handle(second);
    ASSERT_NE(id, 0u) << "a later device still gets a texture of the size";
    EXPECT_EQ(second.FindTexture(id)->width, 64);
    EXPECT_EQ(second.FindTexture(id)->uploads, 1);
}

// A one-channel texture keeps a byte a pixel: it reads as white with its alpha, keeps only the alpha of
// what is written, and lets go of its copy like the others.
TEST(Texture, AlphaEightKeepsOneBytePerPixel) {
    const std::size_t before = Texture::LivePixelBytes();
    Texture t(16, 8, TextureFormat::Alpha8);
    EXPECT_EQ(Texture::LivePixelBytes(), before + 16u * 8u);
    // One-channel data is kept apart from the colour pixels, so Pixels is empty and AlphaPixels
    // holds the bytes.
    EXPECT_TRUE(t.Pixels().empty());
    ASSERT_EQ(t.AlphaPixels().size(), 16u * 8u);
    EXPECT_EQ(t.GetPixel(3, 3), (Color32{255, 255, 255, 0}));
    t.SetPixel(3, 3, {10, 20, 30, 77});
    EXPECT_EQ(t.GetPixel(3, 3), (Color32{255, 255, 255, 77}));

    // A block over the right edge is clipped; rows run bottom-up like the texture's.
    const std::vector<std::uint8_t> block{1, 2, 3, 4, 5, 6};
    // Columns 14 and 15 exist, column 16 does not: the rows 1, 2, 3 and 4, 5, 6 lose their last
    // byte. Clipping still counts as success.
    EXPECT_TRUE(t.SetAlphaPixels(14, 0, 3, 2, block));
    EXPECT_EQ(t.GetPixel(14, 0).a, 1);
    EXPECT_EQ(t.GetPixel(15, 0).a, 2);
    EXPECT_EQ(t.GetPixel(15, 1).a, 5);
    // 4 by 4 needs 16 bytes and the block has 6, so nothing is taken.
    EXPECT_FALSE(t.SetAlphaPixels(0, 0, 4, 4, block)) << "fewer bytes than the block";
    EXPECT_FALSE(Texture(4, 4).SetAlphaPixels(0, 0, 1, 1, block)) << "four-channel textures take colours";

    t.ClearPixels();
    EXPECT_EQ(t.GetPixel(3, 3).a, 0);
    EXPECT_EQ(t.GetPixel(14, 0).a, 0);

    {
        RecordingDevice device;
        CurrentDeviceScope scope(device);
        const auto id = t.Handle(device);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(device.FindTexture(id)->uploads, 1) << "a device without one-channel textures gets RGBA";
        // The device already has the pixels, so the copy goes at once, without another Handle
        // call.
        t.MakeNoLongerReadable();
        EXPECT_TRUE(t.AlphaPixels().empty());
        EXPECT_EQ(Texture::LivePixelBytes(), before);
        EXPECT_EQ(t.GetPixel(3, 3), Color32{});
    }

    // An image loaded into a one-channel texture makes it a colour texture.
    Texture loaded(2, 2, TextureFormat::Alpha8);
    const std::vector<Color32> pixel{Color32{9, 8, 7, 6}};
    ASSERT_TRUE(loaded.LoadImage(EncodePng(1, 1, pixel)));
    EXPECT_EQ(loaded.Format(), TextureFormat::ARGB32);
    EXPECT_TRUE(loaded.AlphaPixels().empty());
    EXPECT_EQ(loaded.GetPixel(0, 0), (Color32{9, 8, 7, 6}));
}

// Pixels set after the call are uploaded and then dropped as well; readable textures keep theirs.
TEST(Texture, NoLongerReadableOnAnUploadedTextureDropsAtOnce) {
    RecordingDevice device;
    CurrentDeviceScope scope(device);
    Texture kept(4, 4), dropped(4, 4);
    kept.Apply();
    dropped.Apply();
    dropped.MakeNoLongerReadable();
    EXPECT_TRUE(dropped.Pixels().empty());
    EXPECT_EQ(kept.Pixels().size(), 16u);
    Texture target = Texture::MakeTarget(4, 4, RenderTextureFormat::ARGB32, 0);
    target.MakeNoLongerReadable();
    EXPECT_TRUE(target.Readable()) << "render targets keep no CPU copy to drop";
}

TEST(Texture, TargetsRefuseFormatsTheDeviceLacks) {
    RecordingDevice device;
    device.MutableCaps().halfFloatTargets = false;
    Texture half = Texture::MakeTarget(8, 8, RenderTextureFormat::ARGBHalf, 0);
    // A handle of 0 is the refusal; callers have to check for it before drawing into the target.
    EXPECT_EQ(half.TargetHandle(device), 0u);
    Texture plain = Texture::MakeTarget(8, 8, RenderTextureFormat::Default, 24);
    EXPECT_NE(plain.TargetHandle(device), 0u);
    EXPECT_EQ(plain.DepthBits(), 24);
    EXPECT_TRUE(device.FindTexture(plain.Handle(device))->isTarget);
}

}  // namespace
}  // namespace render

#include <thread>

namespace render {
namespace {

TEST(Texture, ATextureFilledOnAWorkerUploadsOnTheDrawingThread) {
    RecordingDevice device;
    CurrentDeviceScope scope(device);
    auto png = EncodePng(4, 4, std::vector<Color32>(16, Color32{9, 9, 9, 255}));
    Texture t(1, 1);
    std::thread worker([&] {
        // The current device is kept per thread, so the one set by the scope above is not seen
        // here.
        EXPECT_EQ(CurrentDevice(), nullptr) << "no device off its thread";
        EXPECT_TRUE(t.LoadImage(png));
    });
    // The join ends the worker's use of the texture before this thread reads it, so no lock is
    // needed.
    worker.join();
    EXPECT_EQ(device.LiveTextures(), 0u) << "nothing touched the device from the worker";
    // The upload happens here, with the size the worker loaded and not the 1 by 1 it was made
    // with.
    const auto id = t.Handle(device);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(device.FindTexture(id)->width, 4);
}

}  // namespace
}  // namespace render
