// The blur-based effects over the recording device: downsampled blur, reduced-resolution bloom, the two
// blur-and-combine effects and the occlusion.
#include <gtest/gtest.h>

#include "effects/screen/DepthBlurCompositeEffect.h"
#include "effects/screen/FastBlurEffect.h"
#include "effects/screen/QuarterBlurCompositeEffect.h"
#include "effects/screen/QuickBloomEffect.h"
#include "effects/screen/ScreenOcclusionEffect.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Renders one frame at a time through blur-based effects and compares the passes the recording
// device logged, written as pass number, then @, then target size. A test picks its source with
// UseSource or takes the default 800x480, adds an effect, assigns shaders, changes settings and
// calls Step. Passes and Blits then answer for the latest step, while the materials still hold the
// last values written to them. The pool checks confirm that temporaries taken during a frame were
// given back.
class BlurEffectsTest : public ScreenEffectTest {
protected:
    // The camera is handed a raw pointer, so the fixture's shared pointer is what keeps the
    // texture alive while frames are drawn.
    void UseSource(int width, int height) {
        target = engine::RenderTexture::Create(width, height, 0);
        camera->SetTargetTexture(target.get());
    }
    // The destructor body runs before members are destroyed, so the camera lets go of the texture
    // while it still exists.
    ~BlurEffectsTest() override { camera->SetTargetTexture(nullptr); }
    std::shared_ptr<engine::RenderTexture> target;
};

TEST_F(BlurEffectsTest, FastBlurWorksAtTheShiftedSize) {
    UseSource(1024, 768);
    auto effect = Add<FastBlurEffect>();
    effect->AssignBuiltInShaders();
    effect->Downsample = 2;
    Step();
    // A shift of 2 turns 1024x768 into 256x192. Pass 0 runs once, then passes 1 and 2 run as a
    // pair for each of the two default iterations.
    EXPECT_EQ(Passes("Hidden/Screen/FastBlur"),
              (std::vector<std::string>{"0@256x192", "1@256x192", "2@256x192", "1@256x192", "2@256x192"}));
    const auto spread = effect->BlurMaterial()->GetVector("_Parameter");
    EXPECT_FLOAT_EQ(spread.x, 0.75f + 1) << "the last iteration's spread";
    auto copies = Blits("Hidden/BlitCopy");
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(copies.back().width, 1024) << "stretched back over the destination";
    ExpectPoolBalanced();
}

TEST_F(BlurEffectsTest, FastBlurWithoutIterationsAndTheOtherKind) {
    auto effect = Add<FastBlurEffect>();
    effect->AssignBuiltInShaders();
    effect->BlurIterations = 0;
    effect->Downsample = 0;
    Step();
    // No iterations leaves pass 0 alone, and a shift of 0 keeps the frame's own size.
    EXPECT_EQ(Passes("Hidden/Screen/FastBlur"), (std::vector<std::string>{"0@800x480"}));
    effect->BlurIterations = 1;
    effect->BlurKind = FastBlurKind::Alternative;
    Step();
    // The other kind swaps the pair 1 and 2 for 3 and 4; pass 0 is shared by both kinds.
    EXPECT_EQ(Passes("Hidden/Screen/FastBlur"), (std::vector<std::string>{"0@800x480", "3@800x480", "4@800x480"}));
}

TEST_F(BlurEffectsTest, QuickBloomSizesAndSpreads) {
    UseSource(1024, 768);
    auto effect = Add<QuickBloomEffect>();
    effect->AssignBuiltInShaders();
    effect->BlurIterations = 3;
    Step();
    // Pass 1 shrinks the frame to a quarter per side, three iterations add three pairs of passes 2
    // and 3, and pass 0 combines at full size: 1 + 3 x 2 + 1 = 8 entries.
    EXPECT_EQ(Passes("Hidden/Screen/QuickBloom"),
              (std::vector<std::string>{"1@256x192", "2@256x192", "3@256x192", "2@256x192", "3@256x192", "2@256x192",
                                        "3@256x192", "0@1024x768"}));
    EXPECT_FLOAT_EQ(effect->BloomMaterial()->GetVector("_Parameter").x, 2.5f);
    effect->Resolution = BloomResolution::High;
    effect->BlurIterations = 0;
    effect->BlurKind = BloomBlurKind::Alternative;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/QuickBloom"), (std::vector<std::string>{"1@512x384", "0@1024x768"}));
    effect->BlurIterations = 1;
    Step();
    // Entry 0 is still pass 1, so entry 1 is the first blur pass, where the alternative kind uses
    // 4 in place of 2.
    EXPECT_EQ(Passes("Hidden/Screen/QuickBloom")[1], "4@512x384");
    ExpectPoolBalanced();
}

TEST_F(BlurEffectsTest, QuarterAndDepthBlurComposites) {
    UseSource(1024, 768);
    auto quarter = Add<QuarterBlurCompositeEffect>();
    quarter->AssignBuiltInShaders();
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/SeparableBlur"), (std::vector<std::string>{"0@256x192", "0@256x192"}));
    // One texel of the 256-wide quarter-size target, left by the last blur blit.
    EXPECT_FLOAT_EQ(quarter->BlurMaterial()->GetVector("_Offsets").x, 1.0f / 256);
    EXPECT_EQ(Passes("Hidden/Screen/QuarterBlurComposite"), (std::vector<std::string>{"0@1024x768"}));
    // Both composites blur with the same shader, so the first must be off or its blits would be
    // counted with those of the second.
    quarter->SetEnabled(false);

    auto depth = Add<DepthBlurCompositeEffect>();
    depth->AssignBuiltInShaders();
    depth->BlurIterations = 3;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/SeparableBlur"), (std::vector<std::string>(6, "0@512x384")));
    // This is 0.75 / 512, three quarters of a texel at the half-size width.
    EXPECT_FLOAT_EQ(depth->BlurMaterial()->GetVector("_Offsets").x, 0.00146484375f);
    EXPECT_EQ(Passes("Hidden/Screen/DepthBlurPrepass"), (std::vector<std::string>{"0@1024x768"}));
    EXPECT_TRUE(camera->depthTextureMode() & engine::DepthTextureDepth);
    depth->BlurIterations = 0;
    Step();
    EXPECT_TRUE(Blits("Hidden/Screen/SeparableBlur").empty());
    ExpectPoolBalanced();
}

TEST_F(BlurEffectsTest, OcclusionSizesAndItsNeverEmptyTemporary) {
    struct Case {
        int width, height, downsample, iterations;
        std::vector<std::string> passes;
    };
    // Sizes are shifted right and rounded down: 1023 >> 1 is 511. Pass 4 appears just in the rows
    // where pass 0 ran below the frame size, and the one iteration adds two runs of pass 1. A
    // shift of 12 would leave nothing of 40x20, so the size stops at 1x1.
    const Case cases[] = {
        {1024, 768, 2, 1, {"0@256x192", "4@1024x768", "1@1024x768", "1@1024x768", "2@1024x768"}},
        {1023, 768, 1, 0, {"0@511x384", "4@1023x768", "2@1023x768"}},
        {800, 480, 0, 0, {"0@800x480", "2@800x480"}},
        {40, 20, 12, 0, {"0@1x1", "4@40x20", "2@40x20"}},  // never 0 x 0
    };
    auto effect = Add<ScreenOcclusionEffect>();
    effect->AssignBuiltInShaders();
    // One effect goes through every row, so its sizes have to follow the new source and shift on
    // each frame.
    for (const Case& c : cases) {
        UseSource(c.width, c.height);
        effect->Downsample = c.downsample;
        effect->BlurIterations = c.iterations;
        Step();
        EXPECT_EQ(Passes("Hidden/Screen/Occlusion"), c.passes) << c.width << " >> " << c.downsample;
        ExpectPoolBalanced();
    }
    EXPECT_TRUE(camera->depthTextureMode() & engine::DepthTextureDepth);
    // The material receives the radius already squared, 0.04 for the default of 0.2.
    EXPECT_FLOAT_EQ(effect->OcclusionMaterial()->GetFloat("_Radius2"), 0.2f * 0.2f);
}

}  // namespace
