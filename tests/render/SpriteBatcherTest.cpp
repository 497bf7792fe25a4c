#include "platform/render/backend/SpriteBatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"

namespace render {
namespace {

class SpriteBatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.BeginFrame();
        batcher.Begin(Mat4::Orthographic(0, 800, 0, 480, -100, 100));
    }
    const RecordedFrame& Finish() {
        batcher.Flush(device);
        device.EndFrame();
        return *device.LastFrame();
    }
    SpriteQuad At(float x, float z, Texture* texture) {
        SpriteQuad q = MakeQuad({x, 10, 16, 16}, z);
        q.texture = texture;
        return q;
    }

    RecordingDevice device;
    SpriteBatcher batcher;
    Texture atlas{256, 256};
    Texture glyphs{128, 128};
};

TEST_F(SpriteBatcherTest, OneAtlasIsOneDrawCall) {
    for (int i = 0; i < 2000; ++i) {
        SpriteQuad q = At(static_cast<float>(i % 50) * 16, static_cast<float>(i % 7), &atlas);
        q.uv = {static_cast<float>(i % 16) / 16.0f, 0, 1 / 16.0f, 1 / 16.0f};
        batcher.Add(q);
    }
    const auto& frame = Finish();
    EXPECT_EQ(frame.drawCalls, 1);
    EXPECT_EQ(frame.draws.size(), 2000u);
}

TEST_F(SpriteBatcherTest, TransparentQuadsDrawBackToFront) {
    // Nearer is more negative z: the -5 quad must come last whatever the submission order.
    batcher.Add(At(0, -5, &atlas));
    batcher.Add(At(20, 3, &atlas));
    batcher.Add(At(40, 0, &atlas));
    batcher.Add(At(60, 3, &atlas));  // ties keep submission order
    const auto& frame = Finish();
    ASSERT_EQ(frame.draws.size(), 4u);
    EXPECT_EQ(frame.draws[0].rect.x, 20);
    EXPECT_EQ(frame.draws[1].rect.x, 60);
    EXPECT_EQ(frame.draws[2].rect.x, 40);
    EXPECT_EQ(frame.draws[3].rect.x, 0);
    EXPECT_EQ(frame.drawCalls, 1);
}

TEST_F(SpriteBatcherTest, InterleavedTexturesSplitOnlyWhereDepthForces) {
    // The last atlas quad lies over the glyph quad drawn before it: it must come after it.
    batcher.Add(At(0, 2, &atlas));
    batcher.Add(At(20, 2, &atlas));
    batcher.Add(At(40, 1, &glyphs));
    batcher.Add(At(50, 0, &atlas));
    const auto& frame = Finish();
    EXPECT_EQ(frame.drawCalls, 3);
    EXPECT_EQ(frame.draws[2].texture, glyphs.Handle(device));
    EXPECT_EQ(frame.draws[2].drawCall, 1);
}

// A quad that covers nothing drawn since an earlier call of its state joins that call: each pixel
// still meets the same quads in the same order. One that meets a quad in between does not.
TEST_F(SpriteBatcherTest, AQuadJoinsAnEarlierCallOfItsStateWhenItCoversNothingDrawnSince) {
    struct Case {
        float lastX;  // the glyph quad lies on 40..56
        int calls;
        std::vector<float> order;  // x of the quads as drawn
    };
    const Case cases[] = {
        {60, 2, {0, 20, 60, 40}},   // touches nothing: drawn with the first call
        {56, 3, {0, 20, 40, 56}},   // touches the glyph quad's edge: kept after it
        {45, 3, {0, 20, 40, 45}},   // over the glyph quad
        {-100, 2, {0, 20, -100, 40}},  // off the target to the left: covers nothing either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastX);
        device.BeginFrame();
        batcher.Begin(Mat4::Orthographic(0, 800, 0, 480, -100, 100));
        batcher.Add(At(0, 2, &atlas));
        batcher.Add(At(20, 2, &atlas));
        batcher.Add(At(40, 1, &glyphs));
        batcher.Add(At(c.lastX, 0, &atlas));
        const auto& frame = Finish();
        EXPECT_EQ(frame.drawCalls, c.calls);
        ASSERT_EQ(frame.draws.size(), c.order.size());
        for (std::size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(frame.draws[i].rect.x, c.order[i]) << i;
    }
}

// Seen through a perspective, a quad behind the eye has no bounds on the target: it joins no earlier call.
TEST_F(SpriteBatcherTest, AQuadBehindTheEyeJoinsNoEarlierCall) {
    Mat4 perspective{};
    perspective.at(0, 0) = perspective.at(1, 1) = 1;
    perspective.at(2, 2) = 1;
    perspective.at(3, 2) = 1;  // w = z
    perspective.at(3, 3) = 0;
    batcher.Begin(perspective);
    SpriteQuad a = MakeQuad({0, 0, 1, 1}, 5);
    a.texture = &atlas;
    SpriteQuad g = MakeQuad({0, 0, 1, 1}, 4);
    g.texture = &glyphs;
    SpriteQuad behind = MakeQuad({50, 50, 1, 1}, -1);
    behind.texture = &atlas;
    batcher.Add(a);
    batcher.Add(g);
    batcher.Add(behind);
    EXPECT_EQ(Finish().drawCalls, 3);
}

TEST_F(SpriteBatcherTest, MaterialAndClipSplitBatches) {
    auto red = std::make_shared<MaterialState>(ShaderLibrary::Instance().Find(builtin::Sprite));
    red->SetColor("_Color", {1, 0, 0, 1});
    SpriteQuad a = At(0, 0, &atlas);
    SpriteQuad b = At(20, 0, &atlas);
    b.material = red;
    SpriteQuad c = At(40, 0, &atlas);
    c.material = red;
    c.clip = IntRect{0, 0, 100, 100};
    batcher.Add(a);
    batcher.Add(b);
    batcher.Add(c);
    const auto& frame = Finish();
    EXPECT_EQ(frame.drawCalls, 3);
    EXPECT_EQ(frame.draws[1].material, red);
    EXPECT_EQ(frame.draws[1].material->GetColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(frame.draws[2].clip, (IntRect{0, 0, 100, 100}));
    EXPECT_FALSE(frame.draws[0].clip);
}

TEST_F(SpriteBatcherTest, OpaqueQuadsComeFirstGroupedByState) {
    const ShaderDesc* opaque = ShaderLibrary::Instance().Find(builtin::UnlitTexture);
    SpriteQuad o1 = At(0, 5, &atlas);
    o1.shader = opaque;
    SpriteQuad o2 = At(20, 1, &glyphs);
    o2.shader = opaque;
    SpriteQuad o3 = At(40, 3, &atlas);
    o3.shader = opaque;
    batcher.Add(At(60, 9, &atlas));  // transparent, far
    batcher.Add(o1);
    batcher.Add(o2);
    batcher.Add(o3);
    const auto& frame = Finish();
    ASSERT_EQ(frame.draws.size(), 4u);
    EXPECT_EQ(frame.draws[0].shaderName, builtin::UnlitTexture);
    EXPECT_EQ(frame.draws[3].shaderName, builtin::Sprite);
    EXPECT_EQ(frame.drawCalls, 3) << "the two opaque atlas quads share a call";
}

TEST_F(SpriteBatcherTest, MirroredQuadIsRecordedAsSuch) {
    SpriteQuad normal = At(0, 0, &atlas);
    // A 180-degree turn about y swaps left and right corners.
    SpriteQuad turned = At(100, 0, &atlas);
    std::swap(turned.corners[0], turned.corners[1]);
    std::swap(turned.corners[2], turned.corners[3]);
    batcher.Add(normal);
    batcher.Add(turned);
    const auto& frame = Finish();
    EXPECT_FALSE(frame.draws[0].mirrored);
    EXPECT_TRUE(frame.draws[1].mirrored);
    const Rect r = frame.draws[1].screenRect;
    EXPECT_NEAR(r.x, 100, 1e-3);
    EXPECT_NEAR(r.y, 10, 1e-3);
    EXPECT_NEAR(r.width, 16, 1e-3);
    EXPECT_NEAR(r.height, 16, 1e-3);
}

TEST_F(SpriteBatcherTest, MaterialMainTextureIsUsedWhenTheQuadHasNone) {
    auto material = std::make_shared<MaterialState>(ShaderLibrary::Instance().Find(builtin::Sprite));
    auto texture = std::make_shared<Texture>(8, 8);
    material->SetTexture("_MainTex", texture);
    SpriteQuad q = At(0, 0, nullptr);
    q.material = material;
    batcher.Add(q);
    const auto& frame = Finish();
    EXPECT_EQ(frame.draws[0].texture, texture->Handle(device));
}

TEST_F(SpriteBatcherTest, MultiPassShaderDrawsEachPass) {
    ShaderDesc twoPass = *ShaderLibrary::Instance().Find(builtin::Sprite);
    twoPass.name = "Test/TwoPass";
    twoPass.passes.push_back(twoPass.passes[0]);
    const ShaderDesc* registered = ShaderLibrary::Instance().Register(twoPass);
    SpriteQuad q = At(0, 0, &atlas);
    q.shader = registered;
    batcher.Add(q);
    const auto& frame = Finish();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(frame.draws[0].pass, 0);
    EXPECT_EQ(frame.draws[1].pass, 1);
}

}  // namespace
}  // namespace render
