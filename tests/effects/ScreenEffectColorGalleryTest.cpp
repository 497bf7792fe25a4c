// Colour grading, antialiasing, grain and fog on the GL path.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/screen/AntialiasModesEffect.h"
#include "effects/screen/CurveColorEffect.h"
#include "effects/screen/HeightFogEffect.h"
#include "effects/screen/LookupColorEffect.h"
#include "effects/screen/NoiseGrainEffect.h"
#include "platform/engine/Random.h"
#include "platform/render/Texture2D.h"
#include "tests/effects/ScreenEffectGallery.h"

namespace {

using screen_effect_testing::ScreenEffectGalleryTest;

using ColorGalleryTest = ScreenEffectGalleryTest;

// Draws the gallery scene through real shaders and compares the pixels read back, with an effect
// on and off. WithAndWithout returns both images under a name, while the grain tests take their
// frames by hand because they compare several states. Samples are taken at fixed panel positions,
// and the limits are in 8-bit levels with a little room for rounding. In this first test no strip
// is converted, so the effect grades with the identity cube it makes for itself.
TEST_F(ColorGalleryTest, IdentityLookupLeavesTheImageUnchanged) {
    auto effect = Add<LookupColorEffect>();
    effect->AssignBuiltInShaders();
    auto [graded, plain] = WithAndWithout(effect, "lookup_identity");
    EXPECT_LE(MaxDifference(graded, plain), 2);
}

TEST_F(ColorGalleryTest, ConvertedLookupSwapsRedAndBlue) {
    auto effect = Add<LookupColorEffect>();
    effect->AssignBuiltInShaders();
    constexpr int n = 16;
    auto strip = engine::Texture2D::Create(n * n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n * n; ++x) {
            // The strip is 16 slices side by side: red grows along a slice, blue with the slice
            // number, and green falls as y rises. For x = 35, y = 15 this gives r = 3/15, g = 0
            // and b = 2/15.
            const float r = (x % n) / 15.0f, g = (n - 1 - y) / 15.0f, b = (x / n) / 15.0f;
            // Blue is stored in the red channel and red in the blue, so looking up a colour
            // returns it with the two exchanged.
            strip->SetPixel(x, y, {b, g, r, 1});
        }
    effect->ConvertLookup(strip.get(), "swap");
    auto [graded, plain] = WithAndWithout(effect, "lookup_swap");
    const auto red = At(plain, RedX, PanelY), swapped = At(graded, RedX, PanelY);
    EXPECT_NEAR(swapped.r, red.b, 4);
    EXPECT_NEAR(swapped.b, red.r, 4);
}

TEST_F(ColorGalleryTest, InvertingCurvesInvertTheFrame) {
    auto effect = Add<CurveColorEffect>();
    effect->AssignBuiltInShaders();
    // A line from 1 down to 0 maps v to 1 - v, so a channel at 200 should come back near 55.
    effect->RedCurve = effect->GreenCurve = effect->BlueCurve = ResponseCurve::Linear(1, 0);
    auto [inverted, plain] = WithAndWithout(effect, "curve_invert");
    const auto p = At(plain, GreenX, PanelY), q = At(inverted, GreenX, PanelY);
    EXPECT_NEAR(q.r, 255 - p.r, 3);
    EXPECT_NEAR(q.g, 255 - p.g, 3);
    EXPECT_NEAR(q.b, 255 - p.b, 3);
}

TEST_F(ColorGalleryTest, GrainChangesPixelsByABoundedAmount) {
    // A fixed seed makes whatever is drawn from the engine's generator repeat from run to run.
    engine::Random::InitState(99);
    auto effect = Add<NoiseGrainEffect>();
    effect->AssignBuiltInShaders();
    effect->NoiseTexture = NoiseGrainEffect::MakeNoiseTile(64, 3);
    auto first = Frame();
    Save("noise_grain");
    auto second = Frame();
    effect->SetEnabled(false);
    // The plain frame is taken with the effect off. The bound that follows comes to 0.1875 x 255,
    // about 47.8 levels, so 49 leaves one level for rounding.
    auto plain = Frame();
    // (general + the larger of black and white) x multiplier x half the noise range: (0.5 + 1) x 0.25 x 0.5.
    EXPECT_LE(MaxDifference(first, plain), 49);
    EXPECT_GT(CountDifferent(first, plain, 2), Width * Height / 4) << "most pixels carry grain";
    // Both frames use the same settings and scene, so a difference can come only from the grain
    // having moved.
    EXPECT_GT(CountDifferent(first, second, 2), Width * Height / 4) << "the grain moves every frame";
}

TEST_F(ColorGalleryTest, MonochromeGrainKeepsGreyPixelsGrey) {
    engine::Random::InitState(5);
    Quad({0, 0, -5}, {Width, Height}, {0.5f, 0.5f, 0.5f, 1});  // a grey sheet over the whole scene
    auto effect = Add<NoiseGrainEffect>();
    effect->AssignBuiltInShaders();
    effect->NoiseTexture = NoiseGrainEffect::MakeNoiseTile(64, 3);
    // Counts pixels whose channels differ by more than 2 levels. The sheet is neutral grey, so
    // (120, 128, 125), with a spread of 8, must have been tinted by the grain, while a spread of 1
    // or 2 passes as rounding.
    auto tinted = [](const std::vector<render::Color32>& pixels) {
        int count = 0;
        for (const auto& p : pixels) {
            const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            if (spread > 2) ++count;
        }
        return count;
    };
    const auto colour = Frame();
    EXPECT_GT(tinted(colour), Width * Height / 4) << "colour grain tints grey pixels";
    effect->Monochrome = true;
    const auto mono = Frame();
    Save("noise_grain_monochrome");
    EXPECT_EQ(tinted(mono), 0) << "monochrome grain moves the three channels together";
}

TEST_F(ColorGalleryTest, FogDarkensWithDepth) {
    auto effect = Add<HeightFogEffect>();
    effect->AssignBuiltInShaders();
    effect->FogMode = HeightFogMode::Distance;
    effect->FogColor = {0, 0, 0, 1};
    effect->StartDistance = 1.0f;
    effect->GlobalDensity = 2.0f;
    auto [fogged, clear] = WithAndWithout(effect, "height_fog");
    // The share of light that survives the black fog. Dividing by the clear pixel cancels the
    // panels' different colours, and the casts keep the fraction.
    auto kept = [&](int x) {
        return static_cast<float>(Brightness(At(fogged, x, PanelY))) / static_cast<float>(Brightness(At(clear, x, PanelY)));
    };
    // The red, green and blue panels stand at growing depth, so the kept share must fall in that
    // order.
    const float nearKept = kept(RedX), middleKept = kept(GreenX), farKept = kept(BlueX);
    EXPECT_LT(middleKept, nearKept);
    EXPECT_LT(farKept, middleKept);
    EXPECT_LT(farKept, 0.9f);
}

TEST_F(ColorGalleryTest, AntialiasingSoftensOnlyEdges) {
    auto effect = Add<AntialiasModesEffect>();
    effect->AssignBuiltInShaders();
    effect->Mode = AntialiasMode::Mode3;
    auto [smooth, hard] = WithAndWithout(effect, "antialias");
    EXPECT_GT(CountDifferent(smooth, hard, 8), 20);
    // The middle of a flat panel has no edge nearby, so it must match exactly, with no tolerance.
    EXPECT_EQ(At(smooth, RedX, PanelY), At(hard, RedX, PanelY));
}

}  // namespace
