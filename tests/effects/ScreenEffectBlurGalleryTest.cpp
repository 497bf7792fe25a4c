// The blur-based, edge and distortion effects on the GL path, each checked by what it must do to the
// test scene.
#include <gtest/gtest.h>

#include "effects/screen/DepthBlurCompositeEffect.h"
#include "effects/screen/EdgeDetectionEffect.h"
#include "effects/screen/FastBlurEffect.h"
#include "effects/screen/LensDistortionEffect.h"
#include "effects/screen/QuarterBlurCompositeEffect.h"
#include "effects/screen/QuickBloomEffect.h"
#include "effects/screen/ScreenOcclusionEffect.h"
#include "tests/effects/ScreenEffectGallery.h"

namespace {

using screen_effect_testing::ScreenEffectGalleryTest;

// Renders the gallery scene with an effect on and again with it off, then compares chosen pixels
// of the two images. Comparing against the plain frame, and not against stored colours, means a
// test states only the direction and least size of a change. Most tests pair a pixel that must
// change with one that must hardly change, so an effect that does nothing and one that alters the
// whole picture both fail. The sample points are offsets from panel edges, the bright spot or the
// image centre.
class BlurGalleryTest : public ScreenEffectGalleryTest {
protected:
    // Edge of the red panel (its right side, x = RedX + 25) on the panel's middle row.
    static constexpr int RedEdge = RedX + 25;
    // The left side of the blue panel, so each constant marks one vertical edge and a small offset
    // steps on or off the panel.
    static constexpr int BlueEdge = BlueX - 25;
};

TEST_F(BlurGalleryTest, FastBlurSoftensEdges) {
    auto effect = Add<FastBlurEffect>();
    effect->AssignBuiltInShaders();
    auto [blurred, sharp] = WithAndWithout(effect, "fast_blur");
    // Across the red panel's edge the step becomes a ramp: the pixel just outside picks up red.
    EXPECT_GT(At(blurred, RedEdge + 2, PanelY).r, At(sharp, RedEdge + 2, PanelY).r + 20);
    // The panel's middle lies 25 pixels from its edge, beyond the blur's reach, so its brightness
    // has to stay within 8.
    EXPECT_NEAR(Brightness(At(blurred, RedX, PanelY)), Brightness(At(sharp, RedX, PanelY)), 8);
}

TEST_F(BlurGalleryTest, QuickBloomAndQuarterCompositeGlowAroundTheSpot) {
    auto quick = Add<QuickBloomEffect>();
    quick->AssignBuiltInShaders();
    quick->Threshold = 0.6f;
    quick->Intensity = 2.0f;
    auto [glow, plain] = WithAndWithout(quick, "quick_bloom");
    // Eight pixels to the side is just outside the spot, where extra light can only have come from
    // the glow.
    EXPECT_GT(Brightness(At(glow, SpotX + 8, SpotY)), Brightness(At(plain, SpotX + 8, SpotY)) + 15);

    auto quarter = Add<QuarterBlurCompositeEffect>();
    quarter->AssignBuiltInShaders();
    quarter->Threshold = 0.35f;
    quarter->Intensity = 3.0f;
    auto [glow2, plain2] = WithAndWithout(quarter, "quarter_blur_composite");
    EXPECT_GT(Brightness(At(glow2, SpotX + 8, SpotY)), Brightness(At(plain2, SpotX + 8, SpotY)) + 15);
    EXPECT_NEAR(Brightness(At(glow2, 4, 4)), Brightness(At(plain2, 4, 4)), 6) << "dark areas add nothing";
}

TEST_F(BlurGalleryTest, DepthBlurSoftensFarEdgesMoreThanNearOnes) {
    auto effect = Add<DepthBlurCompositeEffect>();
    effect->AssignBuiltInShaders();
    effect->Intensity = 1.0f;
    effect->BlurIterations = 3;
    effect->BlurSpread = 3.0f;
    auto [soft, sharp] = WithAndWithout(effect, "depth_blur_composite");
    // Absolute values, because blurring lightens or darkens an edge depending on what lies beside
    // it. Both samples sit one pixel inside their panel, blue for far and red for near.
    const int farChange = std::abs(Brightness(At(soft, BlueEdge + 1, PanelY)) - Brightness(At(sharp, BlueEdge + 1, PanelY)));
    const int nearChange = std::abs(Brightness(At(soft, RedEdge - 1, PanelY)) - Brightness(At(sharp, RedEdge - 1, PanelY)));
    // A blur that ignored depth could change both edges alike; the margin of 10 demands a clear
    // difference between them.
    EXPECT_GT(farChange, nearChange + 10);
}

TEST_F(BlurGalleryTest, OcclusionDarkensTheWallBesideANearPanel) {
    auto effect = Add<ScreenOcclusionEffect>();
    effect->AssignBuiltInShaders();
    effect->Intensity = 1.5f;
    effect->Radius = 0.6f;
    auto [occluded, open] = WithAndWithout(effect, "occlusion");
    // Three pixels past the red panel's edge is wall, close enough to the nearer panel to be
    // shaded by it.
    EXPECT_LT(Brightness(At(occluded, RedEdge + 3, PanelY)), Brightness(At(open, RedEdge + 3, PanelY)) - 8);
    EXPECT_NEAR(Brightness(At(occluded, RedX, PanelY)), Brightness(At(open, RedX, PanelY)), 10)
        << "the near panel itself is not hidden by anything";
}

TEST_F(BlurGalleryTest, EdgeDetectionOutlinesDepthSteps) {
    auto effect = Add<EdgeDetectionEffect>();
    effect->AssignBuiltInShaders();
    auto [edges, plain] = WithAndWithout(effect, "edge_detection");
    int darkened = 0;
    // The outline may fall on either side of the step, so five pixels are scanned and one that
    // darkens by more than 30 is enough.
    for (int x = RedEdge - 2; x <= RedEdge + 2; ++x)
        if (Brightness(At(edges, x, PanelY)) < Brightness(At(plain, x, PanelY)) - 30) ++darkened;
    EXPECT_GE(darkened, 1);
    // Exact equality: away from an edge the effect has to pass the colour through without even a
    // rounding change.
    EXPECT_EQ(At(edges, RedX, PanelY), At(plain, RedX, PanelY)) << "flat areas keep their colour";
}

TEST_F(BlurGalleryTest, LensDistortionMovesTheCornersNotTheCentre) {
    auto effect = Add<LensDistortionEffect>();
    effect->AssignBuiltInShaders();
    effect->StrengthX = effect->StrengthY = 0.3f;
    auto [bent, straight] = WithAndWithout(effect, "lens_distortion");
    // The centre is the fixed point of the distortion, so its pixel must match exactly.
    EXPECT_EQ(At(bent, Width / 2, Height / 2), At(straight, Width / 2, Height / 2));
    // The movement is measured over the whole image: more than 200 pixels have to differ by more
    // than the tolerance of 20.
    EXPECT_GT(CountDifferent(bent, straight, 20), 200);
}

}  // namespace
