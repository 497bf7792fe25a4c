// On the real GL path: a frame's quads that an opaque quad drawn later in the same target covers whole
// are left out, and one it covers in part is drawn only around it, to the very pixels of a device that
// draws every quad; nothing is left out that could show (a see-through cover, a picture with holes, a
// target read before it is covered).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlPixelsTest.h"

namespace render {
namespace {

class PaintedOverTest : public testing::GlPixelsTest {
protected:
    void SetUp() override {
        GlPixelsTest::SetUp();
        if (IsSkipped()) return;
        stripes = Picture(8, 8, [](int x, int) { return x % 2 ? Color32{200, 40, 40, 255} : Color32{40, 200, 40, 255}; });
        holed = Picture(8, 8, [](int x, int y) { return x == 3 && y == 3 ? Color32{0, 0, 0, 0} : Color32{30, 30, 220, 255}; });
    }
    void TearDown() override {
        if (device_) device_->SetKeepUnchangedFrames(true);
        GlPixelsTest::TearDown();
    }
    template <typename F>
    static std::unique_ptr<Texture> Picture(int w, int h, F colour) {
        auto t = std::make_unique<Texture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, colour(x, y));
        t->Apply();
        return t;
    }
    static SpriteQuad Quad(const Rect& rect, float z, Texture* picture, Color32 colour = {255, 255, 255, 255}) {
        SpriteQuad q = MakeQuad(rect, z, {0, 0, 1, 1}, colour);
        q.texture = picture;
        return q;
    }
    // One frame into the test's target: cleared, then the quads (sorted far to near).
    void Frame(const std::vector<SpriteQuad>& quads) {
        device_->BeginFrame();
        device_->SetTarget(target->TargetHandle(*device_), {0, 0, size, size});
        device_->Clear(true, {0.1f, 0.1f, 0.1f, 1}, true);
        batcher.Begin(Mat4::Orthographic(0, static_cast<float>(size), 0, static_cast<float>(size), -10, 10));
        for (const SpriteQuad& q : quads) batcher.Add(q);
        batcher.Flush(*device_);
        device_->EndFrame();
    }
    // The frame's pixels, and those of a device drawing every quad as it comes.
    struct Drawn {
        std::vector<Color32> pixels, everyQuad;
        int hidden = 0, draws = 0, everyQuadDraws = 0;
    };
    Drawn Both(const std::vector<SpriteQuad>& quads) {
        Drawn d;
        device_->SetKeepUnchangedFrames(true);
        Frame(quads);
        d.hidden = device_->Stats().hiddenQuads;
        d.draws = device_->Stats().drawCalls;
        d.pixels = TargetPixels();
        device_->SetKeepUnchangedFrames(false);
        Frame(quads);
        EXPECT_EQ(device_->Stats().hiddenQuads, 0);
        d.everyQuadDraws = device_->Stats().drawCalls;
        d.everyQuad = TargetPixels();
        device_->SetKeepUnchangedFrames(true);
        return d;
    }
    static bool Same(const std::vector<Color32>& a, const std::vector<Color32>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
        return true;
    }

    std::unique_ptr<Texture> stripes, holed;
    int size = kTargetSize;
};

TEST_F(PaintedOverTest, QuadsUnderAnOpaqueQuadAreLeftOutWithThePixelsUnchanged) {
    const Drawn d = Both({Quad({10, 10, 12, 12}, 0, stripes.get()), Quad({30, 20, 8, 8}, 0, nullptr, {250, 250, 0, 200}),
                          Quad({4, 4, 50, 50}, -1, stripes.get())});
    EXPECT_EQ(d.hidden, 2);
    EXPECT_TRUE(Same(d.pixels, d.everyQuad));
}

TEST_F(PaintedOverTest, ASeeThroughOrHoledCoverHidesNothing) {
    for (const SpriteQuad& cover : {Quad({4, 4, 50, 50}, -1, stripes.get(), {255, 255, 255, 254}),
                                    Quad({4, 4, 50, 50}, -1, holed.get())}) {
        const Drawn d = Both({Quad({10, 10, 12, 12}, 0, stripes.get()), cover});
        EXPECT_EQ(d.hidden, 0);
        EXPECT_TRUE(Same(d.pixels, d.everyQuad));
    }
}

TEST_F(PaintedOverTest, AQuadCoveredInPartShowsAroundTheCoverAsWhenDrawnWhole) {
    // Large enough for the backdrop to be drawn only around the cover.
    size = 256;
    target = std::make_shared<Texture>(Texture::MakeTarget(size, size, RenderTextureFormat::Default, 24));
    // The backdrop reaches past the cover on every side, and a quad over both shows over each. The
    // cover is a draw of its own, or one draw with the backdrop (the same picture).
    for (const SpriteQuad& cover : {Quad({13, 9, 221, 230}, -1, nullptr, {90, 60, 30, 255}), Quad({13, 9, 221, 230}, -1, stripes.get())}) {
        const Drawn d = Both({Quad({0, 0, 256, 256}, 0, stripes.get()), cover, Quad({3, 80, 60, 27}, -2, nullptr, {0, 100, 250, 120})});
        EXPECT_EQ(d.hidden, 0);
        EXPECT_GT(d.draws, d.everyQuadDraws);  // the backdrop in pieces
        EXPECT_TRUE(Same(d.pixels, d.everyQuad));
        // The backdrop shows in the ring around the cover, not the clear colour.
        const Color32 ring = d.pixels[static_cast<std::size_t>(250) * size + 5];
        EXPECT_GT(ring.r, 35);
        EXPECT_GT(ring.g, 35);
    }
}

// A picture drawn into a target and read from it before a cover is drawn there still shows where it
// was read to.
TEST_F(PaintedOverTest, ATargetReadBeforeItIsCoveredKeepsWhatWasRead) {
    auto other = std::make_shared<Texture>(Texture::MakeTarget(kTargetSize, kTargetSize, RenderTextureFormat::Default, 24));
    const std::uint32_t otherTarget = other->TargetHandle(*device_);
    ASSERT_NE(otherTarget, 0u);
    auto frame = [&] {
        device_->BeginFrame();
        device_->SetTarget(otherTarget, {0, 0, kTargetSize, kTargetSize});
        device_->Clear(true, {0, 0, 0, 1}, true);
        batcher.Begin(Mat4::Orthographic(0, kTargetSize, 0, kTargetSize, -10, 10));
        batcher.Add(Quad({10, 10, 20, 20}, 0, nullptr, {250, 10, 10, 255}));
        batcher.Flush(*device_);
        device_->SetTarget(target->TargetHandle(*device_), {0, 0, kTargetSize, kTargetSize});
        device_->Clear(true, {0, 0, 0, 1}, true);
        batcher.Begin(Mat4::Orthographic(0, kTargetSize, 0, kTargetSize, -10, 10));
        batcher.Add(Quad({0, 0, 64, 64}, 0, other.get()));
        batcher.Flush(*device_);
        device_->SetTarget(otherTarget, {0, 0, kTargetSize, kTargetSize});
        batcher.Begin(Mat4::Orthographic(0, kTargetSize, 0, kTargetSize, -10, 10));
        batcher.Add(Quad({0, 0, 64, 64}, 0, nullptr, {10, 10, 250, 255}));
        batcher.Flush(*device_);
        device_->EndFrame();
    };
    device_->SetKeepUnchangedFrames(true);
    frame();
    EXPECT_EQ(device_->Stats().hiddenQuads, 0);
    const std::vector<Color32> pixels = TargetPixels();
    const Color32 red = pixels[static_cast<std::size_t>(20) * kTargetSize + 20];
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 50);
    device_->SetKeepUnchangedFrames(false);
    frame();
    EXPECT_TRUE(Same(pixels, TargetPixels()));
}

// A picture changed in the middle of a frame: the draws before the change show it as it was, those after
// as it is; one no draw so far samples changes without holding back what the cover hides.
TEST_F(PaintedOverTest, APictureChangedMidFrameShowsAsItWasToTheDrawsBefore) {
    auto changing = Picture(2, 2, [](int, int) { return Color32{220, 20, 20, 255}; });
    auto fresh = Picture(2, 2, [](int, int) { return Color32{20, 220, 20, 255}; });
    device_->SetKeepUnchangedFrames(true);
    device_->BeginFrame();
    device_->SetTarget(target->TargetHandle(*device_), {0, 0, kTargetSize, kTargetSize});
    device_->Clear(true, {0, 0, 0, 1}, true);
    auto draw = [&](const SpriteQuad& q) {
        batcher.Begin(Mat4::Orthographic(0, kTargetSize, 0, kTargetSize, -10, 10));
        batcher.Add(q);
        batcher.Flush(*device_);
    };
    draw(Quad({2, 40, 10, 10}, 0, stripes.get()));  // under the cover below
    draw(Quad({2, 2, 10, 10}, 0, changing.get()));
    // Not sampled by anything drawn so far.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) fresh->SetPixel(x, y, {20, 20, 220, 255});
    fresh->Apply();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) changing->SetPixel(x, y, {20, 220, 20, 255});
    changing->Apply();
    draw(Quad({30, 2, 10, 10}, 0, changing.get()));
    draw(Quad({0, 30, 30, 30}, -1, fresh.get()));
    device_->EndFrame();
    EXPECT_EQ(device_->Stats().hiddenQuads, 0);  // the change of a sampled picture drew the frame so far
    const std::vector<Color32> pixels = TargetPixels();
    const Color32 before = pixels[static_cast<std::size_t>(6) * kTargetSize + 6];
    const Color32 after = pixels[static_cast<std::size_t>(6) * kTargetSize + 34];
    const Color32 cover = pixels[static_cast<std::size_t>(45) * kTargetSize + 6];
    EXPECT_GT(before.r, 200);
    EXPECT_GT(after.g, 200);
    EXPECT_GT(cover.b, 200);
    EXPECT_LT(cover.g, 50);

    // Without the sampled picture's change, the quad under the cover is left out.
    device_->BeginFrame();
    device_->SetTarget(target->TargetHandle(*device_), {0, 0, kTargetSize, kTargetSize});
    device_->Clear(true, {0, 0, 0, 1}, true);
    draw(Quad({2, 40, 10, 10}, 0, stripes.get()));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) fresh->SetPixel(x, y, {20, 20, 200, 255});
    fresh->Apply();
    draw(Quad({0, 30, 30, 30}, -1, fresh.get()));
    device_->EndFrame();
    EXPECT_EQ(device_->Stats().hiddenQuads, 1);
    EXPECT_GT(TargetPixels()[static_cast<std::size_t>(45) * kTargetSize + 6].b, 190);
}

// A large quad proven opaque over every pixel it touches is drawn with blending off (blending it would
// give its own colour), alone or split from the see-through quads of its draw around it, to the very
// pixels of a device that blends every quad; what could let the colour under it through stays blended.
TEST_F(PaintedOverTest, AnOpaqueQuadDrawnWithBlendingOffGivesThePixelsOfOneBlended) {
    size = 256;
    target = std::make_shared<Texture>(Texture::MakeTarget(size, size, RenderTextureFormat::Default, 24));
    const SpriteQuad backdrop = Quad({0, 0, 256, 256}, 1, nullptr, {250, 40, 40, 160});
    struct Case {
        const char* what;
        std::vector<SpriteQuad> quads;
        int unblended;
    };
    const Case cases[] = {
        {"alone", {backdrop, Quad({20, 30, 180, 150}, 0, stripes.get())}, 1},
        // One draw (the same picture): see-through quads under and over it, drawn blended in order.
        {"inside its draw",
         {backdrop, Quad({10, 10, 100, 100}, 0, stripes.get(), {255, 255, 255, 90}), Quad({40, 40, 150, 150}, -1, stripes.get()),
          Quad({60, 60, 120, 30}, -2, stripes.get(), {255, 255, 255, 128})},
         1},
        {"two of them", {backdrop, Quad({0, 0, 100, 100}, 0, nullptr, {10, 200, 10, 255}), Quad({120, 120, 90, 90}, 0, nullptr, {10, 10, 200, 255})}, 2},
        {"see-through colour", {backdrop, Quad({20, 30, 180, 150}, 0, stripes.get(), {255, 255, 255, 254})}, 0},
        {"a picture with a hole", {backdrop, Quad({20, 30, 180, 150}, 0, holed.get())}, 0},
        {"too small to be worth a draw", {backdrop, Quad({20, 30, 40, 40}, 0, stripes.get())}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn d = Both(c.quads);
        EXPECT_EQ(device_->Stats().unblendedQuads, 0);  // the device blending every quad
        Frame(c.quads);
        EXPECT_EQ(device_->Stats().unblendedQuads, c.unblended);
        EXPECT_TRUE(Same(d.pixels, d.everyQuad));
        EXPECT_TRUE(Same(TargetPixels(), d.everyQuad));
    }
}

}  // namespace
}  // namespace render
