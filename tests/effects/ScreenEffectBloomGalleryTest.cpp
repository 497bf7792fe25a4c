// The blooms on the GL path: the bright spot glows into its neighbours; dark areas stay dark.
#include <gtest/gtest.h>

#include "effects/screen/BloomFlareEffect.h"
#include "effects/screen/BloomLensEffect.h"
#include "tests/effects/ScreenEffectGallery.h"

namespace {

using screen_effect_testing::ScreenEffectGalleryTest;

class BloomGalleryTest : public ScreenEffectGalleryTest {
protected:
    template <class Effect>
    void ExpectSpotBlooms(engine::Ref<Effect> effect, const char* name) {
        effect->AssignBuiltInShaders();
        auto glowing = Frame();
        Save(name);
        effect->SetEnabled(false);
        auto plain = Frame();
        // Just outside the spot the glow lifts the wall; the spot itself stays at full white.
        EXPECT_GT(Brightness(At(glowing, SpotX + 8, SpotY)), Brightness(At(plain, SpotX + 8, SpotY)) + 15);
        EXPECT_GT(Brightness(At(glowing, SpotX, SpotY)), 700);
        // The dim wall far from any bright pixel hardly changes.
        EXPECT_NEAR(Brightness(At(glowing, 4, 4)), Brightness(At(plain, 4, 4)), 12);
    }
};

TEST_F(BloomGalleryTest, BloomFlareSpotGlows) {
    auto effect = Add<BloomFlareEffect>();
    effect->Intensity = 1.5f;
    ExpectSpotBlooms(effect, "bloom_flare");
}

TEST_F(BloomGalleryTest, BloomFlareWithStreaks) {
    auto effect = Add<BloomFlareEffect>();
    effect->Intensity = 1.5f;
    effect->FlareIntensity = 1.0f;
    ExpectSpotBlooms(effect, "bloom_flare_streaks");
}

TEST_F(BloomGalleryTest, HighDynamicRangeCameraTakesTheHalfFloatBloom) {
    auto effect = Add<BloomFlareEffect>();
    effect->AssignBuiltInShaders();
    effect->Intensity = 1.5f;
    effect->BlendMode = BloomBlendMode::Screen;
    auto standard = Frame();
    ASSERT_FALSE(effect->UseHdr);
    camera->SetHdr(true);
    if (!camera->hdr()) GTEST_SKIP() << "no half-float render targets on this device";
    auto wide = Frame();
    Save("bloom_flare_hdr");
    EXPECT_TRUE(effect->UseHdr);
    EXPECT_GT(CountDifferent(wide, standard, 3), 200) << "additive half-float bloom, not the screen blend";
    EXPECT_GT(Brightness(At(wide, SpotX + 8, SpotY)), Brightness(At(standard, SpotX + 8, SpotY)));
}

TEST_F(BloomGalleryTest, BloomLensSpotGlows) {
    auto effect = Add<BloomLensEffect>();
    effect->Intensity = 2.0f;
    effect->Threshold = 0.85f;
    effect->FlaresOn = true;
    effect->FlareMode = BloomLensFlareMode::StreaksAndGhosts;
    ExpectSpotBlooms(effect, "bloom_lens");
}

}  // namespace
