// On the real GL path: sprites of one atlas that take turns in depth with another picture's go to the
// driver in a draw per picture wherever nothing drawn between them lies under them, and the frame is the
// one they give drawn one at a time, back to front, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlPixelsTest.h"

namespace render {
namespace {

class SpriteBatchPixelsTest : public testing::GlPixelsTest {
protected:
    // A picture of `size` texels with a different colour in each, half transparent.
    static std::unique_ptr<Texture> Picture(int size, int seed) {
        auto t = std::make_unique<Texture>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                t->SetPixel(x, y, {static_cast<std::uint8_t>(40 * x + seed), static_cast<std::uint8_t>(50 * y + 3 * seed),
                                   static_cast<std::uint8_t>(17 * (x + y) + seed), 160});
        t->SetFilter(FilterMode::Point);
        t->Apply();
        return t;
    }
    std::vector<Color32> Frame(const std::vector<SpriteQuad>& quads, bool oneAtATime, int& calls) {
        device_->SetTarget(target->TargetHandle(*device_), {0, 0, 64, 64});
        device_->Clear(true, {0.2f, 0.1f, 0.3f, 1}, true);
        const Mat4 view = Mat4::Orthographic(0, 64, 0, 64, -10, 10);
        calls = 0;
        if (oneAtATime) {
            // Back to front (larger z first), ties in the order given.
            std::vector<SpriteQuad> ordered = quads;
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const SpriteQuad& a, const SpriteQuad& b) { return a.corners[0].z > b.corners[0].z; });
            for (const SpriteQuad& q : ordered) {
                batcher.Begin(view);
                batcher.Add(q);
                calls += batcher.Flush(*device_);
            }
        } else {
            batcher.Begin(view);
            for (const SpriteQuad& q : quads) batcher.Add(q);
            calls = batcher.Flush(*device_);
        }
        return TargetPixels();
    }
};

TEST_F(SpriteBatchPixelsTest, AnAtlasTakingTurnsWithAnotherPictureDrawsInAFewCallsAndTheSamePixels) {
    const auto atlas = Picture(4, 0);
    const auto other = Picture(4, 90);
    struct Place {
        Rect rect;
        float z;
        bool fromAtlas;
        Rect uv;
    };
    // The atlas's sprites (each a quarter of it) and the other picture's alternate in depth; the last two
    // atlas sprites lie within what the other picture's draw covers (the last over one of them), so they
    // cannot join the first draw and go in one of their own after it.
    const std::vector<Place> places = {
        {{2, 2, 12, 12}, 6, true, {0, 0, 0.5f, 0.5f}},      {{20, 2, 12, 12}, 5, false, {0, 0, 1, 1}},
        {{38, 2, 12, 12}, 4, true, {0.5f, 0, 0.5f, 0.5f}},  {{2, 24, 12, 12}, 3, false, {0, 0, 1, 1}},
        {{20, 24, 12, 12}, 2, true, {0, 0.5f, 0.5f, 0.5f}}, {{6, 28, 12, 12}, 1, true, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    std::vector<SpriteQuad> quads;
    for (const Place& p : places) {
        SpriteQuad q = MakeQuad(p.rect, p.z, p.uv, {255, 255, 255, 200});
        q.texture = p.fromAtlas ? atlas.get() : other.get();
        quads.push_back(q);
    }
    int aloneCalls = 0, batchedCalls = 0;
    const std::vector<Color32> alone = Frame(quads, true, aloneCalls);
    const std::vector<Color32> batched = Frame(quads, false, batchedCalls);
    EXPECT_EQ(aloneCalls, 6);
    // The first two atlas sprites, the other picture's two, the last two atlas sprites.
    EXPECT_EQ(batchedCalls, 3);
    ASSERT_EQ(alone.size(), batched.size());
    ASSERT_FALSE(alone.empty());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        const Color32 a = alone[i], b = batched[i];
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "pixel " << i % 64 << "," << i / 64;
    }
}

}  // namespace
}  // namespace render
