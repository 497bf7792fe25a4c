// The two bloom effects over the recording device: their passes, sizes, clamps and flare steps.
#include <gtest/gtest.h>

#include "effects/screen/BloomFlareEffect.h"
#include "effects/screen/BloomLensEffect.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Pins down how the two bloom effects build their image: shrink the 800 x 480 frame by halves to
// 200 x 120, blur there, optionally add flares, and composite at full size. Each test steps a
// frame and compares the recorded blits of one shader, written as pass@width x height. Two further
// checks run after many frames: that the temporary texture pool is balanced, and that no texture
// is read after its contents were discarded. The second matters most for flares, where
// intermediate images are reused between steps.
class BloomFlareEffectTest : public ScreenEffectTest {
protected:
    engine::Ref<BloomFlareEffect> Effect() {
        auto e = Add<BloomFlareEffect>();
        e->AssignBuiltInShaders();
        return e;
    }
};

TEST_F(BloomFlareEffectTest, DefaultsWorkAtAQuarterAndCompositeAdditively) {
    auto effect = Effect();
    Step();
    // Two halvings, 800 x 480 to 400 x 240 to 200 x 120, come first, and the only full-size blit
    // is the final composite.
    EXPECT_EQ(Passes("Hidden/Screen/BloomBlend"),
              (std::vector<std::string>{"2@400x240", "2@200x120", "6@200x120", "10@200x120", "6@200x120", "1@800x480"}));
    EXPECT_EQ(Passes("Hidden/Screen/BloomBrightPass"), (std::vector<std::string>{"1@200x120"}));
    // Parentheses on purpose: this is four copies of one string, two blurs for each iteration.
    // Braces around the same arguments would not mean that.
    EXPECT_EQ(Passes("Hidden/Screen/BloomBlurStreaks"),
              (std::vector<std::string>(4, "4@200x120")));
    EXPECT_TRUE(Blits("Hidden/Screen/BloomGhosts").empty()) << "flare intensity 0: no flares";
    EXPECT_FALSE(effect->UseHdr);
    ExpectPoolBalanced();
    ExpectNoReadAfterDiscard();
}

TEST_F(BloomFlareEffectTest, IterationsAreClampedAndStoredBack) {
    auto effect = Effect();
    // 0 is raised to 1, 25 is cut to 10 and 3 is kept. At two blits an iteration that makes 2, 20
    // and 6.
    for (auto [asked, stored] : {std::pair{0, 1}, std::pair{25, 10}, std::pair{3, 3}}) {
        effect->BlurIterations = asked;
        Step();
        EXPECT_EQ(effect->BlurIterations, stored);
        EXPECT_EQ(Passes("Hidden/Screen/BloomBlurStreaks").size(), static_cast<std::size_t>(2 * stored));
    }
}

TEST_F(BloomFlareEffectTest, LowQualityAndHdrChooseTheirPasses) {
    auto effect = Effect();
    effect->Quality = BloomQuality::Low;
    effect->BlendMode = BloomBlendMode::Screen;
    Step();
    // Low quality drops the two halving passes seen in the defaults. Pass 0 is the screen blend
    // and pass 1 the additive one.
    EXPECT_EQ(Passes("Hidden/Screen/BloomBlend"), (std::vector<std::string>{"6@200x120", "0@800x480"}));
    // BlendMode is still Screen from above, so a final pass of 1 shows that half-float overrides
    // it.
    effect->HdrMode = BloomHdrMode::On;
    Step();
    EXPECT_TRUE(effect->UseHdr);
    EXPECT_EQ(Passes("Hidden/Screen/BloomBlend").back(), "1@800x480") << "half-float: additive whatever BlendMode";
}

TEST_F(BloomFlareEffectTest, AutomaticModeFollowsTheCamerasHighDynamicRange) {
    auto flare = Effect();
    // Both effects sit on the same camera, so one switch of its range has to reach them both.
    auto lens = Add<BloomLensEffect>();
    lens->AssignBuiltInShaders();
    Step();
    EXPECT_FALSE(flare->UseHdr) << "an 8-bit camera";
    EXPECT_FALSE(lens->UseHdr);
    camera->SetHdr(true);
    // Without this the checks below would fail for want of a half-float camera and not because of
    // the effects.
    ASSERT_TRUE(camera->hdr());
    Step();
    EXPECT_TRUE(flare->UseHdr) << "a half-float camera image";
    EXPECT_TRUE(lens->UseHdr);
    EXPECT_EQ(Passes("Hidden/Screen/BloomBlend").back(), "1@800x480");
    // No frame runs after this: the camera has to consult the device on each query and not
    // remember the range it was given.
    device().MutableCaps().halfFloatTargets = false;
    EXPECT_FALSE(camera->hdr()) << "no half-float targets, no high dynamic range";
    ExpectPoolBalanced();
}

TEST_F(BloomFlareEffectTest, StreaksStartFromABrightPassOfTheFrame) {
    auto effect = Effect();
    effect->FlareIntensity = 1;
    Step();
    const auto bright = Blits("Hidden/Screen/BloomBrightPass");
    ASSERT_EQ(bright.size(), 2u);
    // The first bright pass, number 1, feeds the bloom itself. The second, number 0, is the extra
    // one made for the flares.
    EXPECT_EQ(bright[1].pass, 0);
    const auto streaks = Blits("Hidden/Screen/BloomBlurStreaks");
    // The same shader also does the ordinary blurs, so the cut is picked out by its pass number.
    auto cut = std::find_if(streaks.begin(), streaks.end(), [](const auto& b) { return b.pass == 2; });
    ASSERT_NE(cut, streaks.end());
    // The source is a texture and the target a handle, so the handle is resolved first. Any other
    // source would mean the streaks were cut from the wrong image.
    EXPECT_EQ(cut->source, device().TargetTexture(bright[1].target)) << "the cut reads what the bright pass wrote";
    // Index 5 held the final composite in the default list; the streaks now take that place and
    // push the composite back.
    EXPECT_EQ(Passes("Hidden/Screen/BloomBlend")[5], "9@200x120") << "streaks added into the bloom";
    ExpectPoolBalanced();
    ExpectNoReadAfterDiscard();
}

TEST_F(BloomFlareEffectTest, GhostsWithoutMaskSkipTheMaskStep) {
    auto effect = Effect();
    effect->FlareIntensity = 1;
    effect->Flares = FlareMode::Ghosts;
    effect->Quality = BloomQuality::Low;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/BloomGhosts"), (std::vector<std::string>{"0@200x120"}));
    // Pass 7 is the mask step, which must be absent from the whole frame and not just from one
    // position.
    for (const auto& b : Blits("Hidden/Screen/BloomBlend")) EXPECT_NE(b.pass, 7);
}

TEST_F(BloomFlareEffectTest, EveryFlareModeAndQualityKeepsWhatItReads) {
    auto effect = Effect();
    effect->FlareIntensity = 1;
    // Steps one effect through all six combinations, so images kept from one mode are also tested
    // against the next.
    for (auto quality : {BloomQuality::Low, BloomQuality::High})
        for (auto mode : {FlareMode::Ghosts, FlareMode::Streaks, FlareMode::StreaksAndGhosts}) {
            effect->Quality = quality;
            effect->Flares = mode;
            Step();
            // Labels a failure with the mode in the tens and the quality in the units.
            SCOPED_TRACE(static_cast<int>(mode) * 10 + static_cast<int>(quality));
            ExpectNoReadAfterDiscard();
            ExpectPoolBalanced();
            // Ghost blits must be missing in Streaks mode and present in the other two.
            EXPECT_EQ(Blits("Hidden/Screen/BloomGhosts").empty(), mode == FlareMode::Streaks);
        }
}

// The same checks for the second bloom, which uses its own set of shaders and has no upper limit
// on iterations.
class BloomLensEffectTest : public ScreenEffectTest {
protected:
    engine::Ref<BloomLensEffect> Effect() {
        auto e = Add<BloomLensEffect>();
        e->AssignBuiltInShaders();
        return e;
    }
};

TEST_F(BloomLensEffectTest, DefaultsCompositeFromAQuarter) {
    auto effect = Effect();
    Step();
    // Only two halvings and the additive composite: unlike BloomFlareEffect, no extra blend passes
    // run between them by default.
    EXPECT_EQ(Passes("Hidden/Screen/LensBlend"), (std::vector<std::string>{"2@400x240", "2@200x120", "1@800x480"}));
    EXPECT_EQ(Passes("Hidden/Screen/LensBlur"), (std::vector<std::string>(4, "0@200x120")));
    ExpectPoolBalanced();
    ExpectNoReadAfterDiscard();
}

TEST_F(BloomLensEffectTest, EveryFlareModeKeepsWhatItReads) {
    auto effect = Effect();
    effect->FlaresOn = true;
    for (auto mode : {BloomLensFlareMode::Ghosts, BloomLensFlareMode::Streaks, BloomLensFlareMode::StreaksAndGhosts}) {
        effect->FlareMode = mode;
        Step();
        SCOPED_TRACE(static_cast<int>(mode));
        ExpectNoReadAfterDiscard();
        ExpectPoolBalanced();
        EXPECT_EQ(Blits("Hidden/Screen/LensGhosts").empty(), mode == BloomLensFlareMode::Streaks);
    }
}

TEST_F(BloomLensEffectTest, IterationsHaveAFloorAndThresholdOneStaysFinite) {
    auto effect = Effect();
    effect->BlurIterations = 0;
    // The upper extreme of the threshold. The values derived from it and sent to the shader must
    // not turn into infinity or NaN.
    effect->Threshold = 1.0f;
    Step();
    EXPECT_EQ(effect->BlurIterations, 1);
    const auto threshold = effect->BrightPassMaterial()->GetVector("_Threshold");
    EXPECT_TRUE(std::isfinite(threshold.y));
    effect->BlurIterations = 40;
    Step();
    // 40 iterations at two blits each. The other bloom would have stopped at 10.
    EXPECT_EQ(Passes("Hidden/Screen/LensBlur").size(), 80u);
}

}  // namespace
