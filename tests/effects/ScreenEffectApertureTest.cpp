// The aperture depth of field over the recording device: clamps, disc blur passes, focus view, and the
// point bokeh on a compute-class device profile.
#include <gtest/gtest.h>

#include "effects/common/ScreenMeshCache.h"
#include "effects/screen/ApertureDepthOfFieldEffect.h"
#include "platform/render/ComputeBuffer.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Each test sets fields on the effect, runs one frame with Step() and compares the shader passes
// the recording device saw with a literal list, so both the pass numbers and their order are
// pinned. Several tests step the same effect again after changing one field; the later lists hold
// only with the earlier settings still in force. The point bokeh tests cover three routes to the
// same look: sprite meshes, compute buffers, and the disc blur when neither is available.
class ApertureTest : public ScreenEffectTest {
protected:
    engine::Ref<ApertureDepthOfFieldEffect> Effect() {
        auto e = Add<ApertureDepthOfFieldEffect>();
        e->AssignBuiltInShaders();
        return e;
    }
    // Pass numbers for the main shader alone, in draw order. Sprite and point-buffer blits run
    // under other shader names and have to be queried separately.
    std::vector<int> MainPasses() {
        std::vector<int> passes;
        for (const auto& b : Blits("Hidden/Screen/ApertureDepthOfField")) passes.push_back(b.pass);
        return passes;
    }
};

TEST_F(ApertureTest, SettingsAreCorrectedAndStoredBack) {
    auto effect = Effect();
    effect->Aperture = -3;
    effect->MaxBlurSize = 0.05f;
    effect->FocusSize = 5;
    // The corrections happen while the frame runs, so the fields are read only after this: -3
    // rises to 0, 0.05 rises to 0.1 and 5 drops to 2.
    Step();
    EXPECT_EQ(effect->Aperture, 0.0f);
    EXPECT_FLOAT_EQ(effect->MaxBlurSize, 0.1f);
    EXPECT_FLOAT_EQ(effect->FocusSize, 2.0f);
    // At normal resolution the width follows the corrected MaxBlurSize, not the 0.05 that was
    // asked for.
    EXPECT_FLOAT_EQ(effect->BlurWidth, 0.1f);
    EXPECT_TRUE(camera->depthTextureMode() & engine::DepthTextureDepth);
}

// Passes 0 and 6 are common to the three counts. Medium swaps 11 for 17, and High also swaps 12
// for 18.
TEST_F(ApertureTest, DiscBlurPassesPerSampleCount) {
    struct Case {
        ApertureSampleCount count;
        std::vector<int> passes;
    };
    auto effect = Effect();
    for (const Case& c : {Case{ApertureSampleCount::Low, {0, 6, 11, 12}}, Case{ApertureSampleCount::Medium, {0, 6, 17, 12}},
                          Case{ApertureSampleCount::High, {0, 6, 17, 18}}}) {
        effect->SampleCount = c.count;
        Step();
        EXPECT_EQ(MainPasses(), c.passes) << static_cast<int>(c.count);
        // Checked inside the loop, so an imbalance is pinned on the sample count that caused it.
        ExpectPoolBalanced();
    }
    // Entries read pass@width x height. Index 1 is pass 6 of the last case, at half of the 800 x
    // 480 frame in each direction.
    EXPECT_EQ(Passes("Hidden/Screen/ApertureDepthOfField")[1], "6@400x240") << "half-size working textures";
}

TEST_F(ApertureTest, HighResolutionDiscDrawsStraightIntoTheDestination) {
    auto effect = Effect();
    effect->HighResolution = true;
    Step();
    EXPECT_EQ(MainPasses(), (std::vector<int>{0, 17}));
    // Target 0 is the destination, so pass 17 writes the result itself and passes 6 and 18 are not
    // needed.
    EXPECT_EQ(Blits("Hidden/Screen/ApertureDepthOfField").back().target, 0u);
    EXPECT_FLOAT_EQ(effect->BlurWidth, 4.0f) << "twice MaxBlurSize";
}

TEST_F(ApertureTest, FocusViewOverridesEveryMode) {
    auto effect = Effect();
    effect->VisualizeFocus = true;
    effect->HighResolution = true;
    Step();
    // HighResolution is on as well, yet its pass 17 must not appear: the focus view wins.
    EXPECT_EQ(MainPasses(), (std::vector<int>{0, 16}));
    effect->NearBlur = true;
    Step();
    // Near blur replaces the opening pass 0 with 4 and puts 2, 2, 13 ahead of the same final view
    // pass.
    EXPECT_EQ(MainPasses(), (std::vector<int>{4, 2, 2, 13, 16})) << "the near field dilates first";
    ExpectPoolBalanced();
}

TEST_F(ApertureTest, PointBokehWithoutComputeDrawsOneSpriteACell) {
    auto effect = Effect();
    effect->BlurKind = ApertureBlurKind::PointBokeh;
    Step();
    ASSERT_NE(effect->PointMaterial, nullptr);
    EXPECT_TRUE(effect->PointsByVertex);
    EXPECT_EQ(effect->PointBuffer, nullptr) << "no compute buffers without compute";
    EXPECT_EQ(MainPasses(), (std::vector<int>{0, 6, 15, 19, 19, 5, 5, 9}));
    // The spawn blit, then one sprite draw a mesh of the 200 x 120 colour image's cells.
    const auto sprites = Blits("Hidden/Screen/AperturePointSprites");
    // With fewer than two blits, front and back would be the same draw and the spawn and sprite
    // passes could not be told apart.
    ASSERT_GE(sprites.size(), 2u);
    EXPECT_EQ(sprites.front().pass, 0);
    EXPECT_EQ(sprites.back().pass, 1);
    // A static count left by the latest mesh request: 200 x 120 gives 24000 quads, one for each
    // cell.
    EXPECT_EQ(ScreenQuadMeshCache::CurrentQuads, 200 * 120);
    // Procedural draws belong to the compute route, so one here would mean the wrong route ran.
    EXPECT_TRUE(device().LastFrame()->procedurals.empty());
    ExpectPoolBalanced();

    // Full resolution: a 400 x 240 colour image would pass the point limit, so the cells are thinned.
    effect->HighResolution = true;
    Step();
    EXPECT_EQ(MainPasses(), (std::vector<int>{0, 15, 19, 19, 20, 5, 21}));
    EXPECT_EQ(Blits("Hidden/Screen/AperturePointSprites").back().pass, 2);
    EXPECT_LE(ScreenQuadMeshCache::CurrentQuads, ApertureDepthOfFieldEffect::MaxPoints);
    // The lower bound keeps the thinning gentle. All 400 x 240 = 96000 cells are too many, but
    // dropping every other one would leave 48000 and fail here.
    EXPECT_GT(ScreenQuadMeshCache::CurrentQuads, 85000);
    ExpectPoolBalanced();
}

TEST_F(ApertureTest, PointBokehWithNeitherPathFallsBackToTheDisc) {
    auto effect = Effect();
    // The device has no compute by default, so clearing this shader removes the one remaining way
    // to draw points.
    effect->PointSpriteShader = nullptr;
    effect->BlurKind = ApertureBlurKind::PointBokeh;
    Step();
    EXPECT_EQ(effect->PointMaterial, nullptr);
    EXPECT_EQ(effect->PointBuffer, nullptr);
    EXPECT_TRUE(effect->enabled());
    // The same list as the High disc blur. The effect stays enabled and changes its method only.
    EXPECT_EQ(MainPasses(), (std::vector<int>{0, 6, 17, 18}));
}

TEST_F(ApertureTest, PointBokehOnAComputeDevice) {
    // Both capabilities are raised before the effect is added, so its first resource check already
    // sees a compute device.
    device().MutableCaps().computeShaders = true;
    device().MutableCaps().shaderLevel = 50;
    auto effect = Effect();
    effect->BlurKind = ApertureBlurKind::PointBokeh;
    Step();
    ASSERT_NE(effect->PointBuffer, nullptr);
    EXPECT_EQ(effect->PointBuffer->count(), 90000);
    EXPECT_EQ(effect->PointBuffer->stride(), 28);
    // Four 32-bit integers, the same layout ComputeBuffersCountAndCopy fills by hand.
    EXPECT_EQ(effect->ArgsBuffer->stride(), 16);
    // Identical to the list without compute: the two routes differ only in how points are gathered
    // and drawn.
    EXPECT_EQ(MainPasses(), (std::vector<int>{0, 6, 15, 19, 19, 5, 5, 9}));
    EXPECT_EQ(Passes("Hidden/Screen/AperturePoints"), (std::vector<std::string>{"0@400x240"}));
    const auto* frame = device().LastFrame();
    ASSERT_EQ(frame->procedurals.size(), 1u);
    EXPECT_EQ(frame->procedurals[0].topology, 5);
    EXPECT_EQ(frame->procedurals[0].pass, 1);
    ExpectPoolBalanced();

    effect->HighResolution = true;
    Step();
    EXPECT_EQ(MainPasses(), (std::vector<int>{0, 15, 19, 19, 20, 5, 21}));
    // Pass 1 at normal resolution and 2 at high, matching the pass numbers of the sprite route.
    EXPECT_EQ(device().LastFrame()->procedurals.at(0).pass, 2);
    ExpectPoolBalanced();

    // No Step() follows, so the release has to happen within the disable itself.
    effect->SetEnabled(false);
    EXPECT_EQ(effect->PointBuffer, nullptr) << "disabling releases the buffers";
    EXPECT_EQ(effect->MainMaterial, nullptr);
}

TEST_F(ApertureTest, ComputeBuffersCountAndCopy) {
    engine::ComputeBuffer points(90000, 28, engine::ComputeBuffer::Append);
    engine::ComputeBuffer args(1, 16, engine::ComputeBuffer::IndirectArguments);
    const std::int32_t initial[4] = {0, 1, 0, 0};
    args.SetData(initial);
    points.SetAppendCount(120000);
    EXPECT_EQ(points.appendCount(), 90000u) << "never more records than the buffer holds";
    // Writes the count into the integer at byte offset 0 and leaves the other three as they were.
    engine::ComputeBuffer::CopyCount(points, args, 0);
    EXPECT_EQ(args.GetData(), (std::vector<std::int32_t>{90000, 1, 0, 0}));
    engine::ComputeBuffer::CopyCount(points, args, 16);  // past the end: ignored
    engine::ComputeBuffer::CopyCount(points, args, 2);   // not aligned: ignored
    // A copy at byte 2 would have run across elements 0 and 1, so an intact 1 here shows that it
    // was dropped.
    EXPECT_EQ(args.GetData()[1], 1);
}

}  // namespace
