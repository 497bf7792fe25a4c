// Each camera image effect of this family on the real GL path: it runs on the gallery's scene, leaves
// a frame that is neither blank nor untouched, and the gallery keeps it as a PNG.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "effects/behaviours/Motion.h"
#include "effects/image/AccumulationBlurEffect.h"
#include "effects/image/AdaptiveContrastEffect.h"
#include "effects/image/ConeBlurEffects.h"
#include "effects/image/DepthOcclusionEffect.h"
#include "effects/image/FilmGrainEffect.h"
#include "effects/image/FocusBandBlurEffect.h"
#include "effects/image/HdrToneCurveEffect.h"
#include "effects/image/ImageEffectShaders.h"
#include "effects/image/LensVignetteEffect.h"
#include "effects/image/RadialLightShaftEffect.h"
#include "effects/image/SinglePassEffects.h"
#include "effects/image/TextureOverlayEffect.h"
#include "platform/engine/Random.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "tests/effects/ScreenEffectGallery.h"

namespace {

using screen_effect_testing::ScreenEffectGalleryTest;
namespace s = image_effects::shaders;

std::shared_ptr<engine::Texture2D> Noise(int size) {
    auto t = engine::Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float v = engine::Random::value();
            t->SetPixel(x, y, {v, engine::Random::value(), engine::Random::value(), 1});
        }
    t->SetWrapMode(engine::TextureWrapMode::Repeat);
    t->Apply();
    return t;
}

// What an effect must do to a part of the picture, against the frame without it.
enum class Change { None, Darker, Brighter };
struct Area {
    const char* what;
    int x0, y0, x1, y1;  // screen pixels, lower-left origin, both ends included
    Change change;
};

class ImageEffectGalleryTest : public ScreenEffectGalleryTest {
protected:
    static std::shared_ptr<engine::Shader> Find(std::string_view name) { return engine::Shader::Find(name); }

    // Areas of the gallery's scene: the red panel is the nearest, the blue the farthest, in front of the
    // far wall; the bright spot sits above the green panel.
    static constexpr int kPanelBottom = Height / 2 - 40, kPanelTop = Height / 2 + 39;
    static constexpr int kRedLeft = Width / 2 - 85, kRedRight = Width / 2 - 36;
    static constexpr int kBlueRight = Width / 2 + 84;

    // Runs a few frames with the effect that setup adds, saves the last, and checks it against the plain
    // one, and each area as it says.
    std::vector<render::Color32> Check(const std::string& name, const std::function<engine::Behaviour*()>& setup,
                                       int minChanged = 200, std::initializer_list<Area> areas = {}) {
        image_effects::RegisterImageEffectShaders();
        const auto plain = Frame();
        engine::Behaviour* effect = setup();
        std::vector<render::Color32> shown;
        for (int i = 0; i < 4; ++i) shown = Frame();
        Save(name);
        EXPECT_TRUE(effect->enabled()) << name << " switched itself off";
        EXPECT_GT(CountDifferent(shown, plain, 6), minChanged) << name << " changed too little";
        int lit = 0;
        for (const auto& p : shown) lit += Brightness(p) > 30;
        EXPECT_GT(lit, Width * Height / 10) << name << " left the frame dark";
        for (const Area& a : areas) ExpectArea(name, a, shown, plain);
        return shown;
    }

    static void ExpectArea(const std::string& name, const Area& a, const std::vector<render::Color32>& shown,
                           const std::vector<render::Color32>& plain) {
        int worst = 0;
        double before = 0, after = 0;
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x) {
                const render::Color32 s = At(shown, x, y), p = At(plain, x, y);
                worst = std::max({worst, std::abs(s.r - p.r), std::abs(s.g - p.g), std::abs(s.b - p.b)});
                before += Brightness(p);
                after += Brightness(s);
            }
        const double n = (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1);
        const double shift = (after - before) / n;
        switch (a.change) {
            case Change::None: EXPECT_LE(worst, 8) << name << ": " << a.what << " should stay as it is"; break;
            case Change::Darker: EXPECT_LT(shift, -20) << name << ": " << a.what << " should darken"; break;
            case Change::Brighter: EXPECT_GT(shift, 20) << name << ": " << a.what << " should brighten"; break;
        }
    }
};

TEST_F(ImageEffectGalleryTest, Grayscale) {
    Check("image_grayscale", [&] {
        auto e = Add<PlainShaderEffect>();
        e->EffectShader = Find(s::Grayscale);
        return e.get();
    });
    const auto frame = Frame();
    const auto red = At(frame, RedX, PanelY);
    EXPECT_NEAR(red.r, red.g, 2);
    EXPECT_NEAR(red.g, red.b, 2);
}

TEST_F(ImageEffectGalleryTest, TextureMix) {
    Check("image_texture_mix", [&] {
        auto e = Add<ShaderTextureValueEffect>();
        e->EffectShader = Find(s::TextureMix);
        e->InputTexture = Noise(16);
        e->InputValue = 0.7f;
        return e.get();
    });
}

TEST_F(ImageEffectGalleryTest, Swirl) {
    // Radius 0.4 of the frame about its centre: the panels' edges inside it turn, the corners stay.
    Check("image_swirl", [&] {
        auto e = Add<WideSwirlEffect>();
        e->EffectShader = Find(s::Swirl);
        e->Angle = 120;
        return e.get();
    }, 200, {{"the lower-left corner", 0, 0, 12, 8, Change::None}, {"the upper-right corner", Width - 13, Height - 9, Width - 1, Height - 1, Change::None}});
}

TEST_F(ImageEffectGalleryTest, ConeBlur) {
    Check("image_cone_blur", [&] {
        auto e = Add<ConeBlurEffect>();
        e->BlurShader = Find(s::ConeTap);
        return e.get();
    });
    ConeBlurEffect::SharedMaterial.reset();
}

TEST_F(ImageEffectGalleryTest, SoftGlow) {
    // With its own settings (a white tint without alpha) the glow lights the wall round the bright spot.
    Check("image_soft_glow", [&] {
        auto e = Add<SoftGlowEffect>();
        e->BlurShader = Find(s::GlowConeTap);
        e->CompositeShader = Find(s::GlowCompose);
        e->DownsampleShader = Find(s::GlowDownsample);
        return e.get();
    }, 200, {{"the wall above the spot", SpotX - 4, SpotY + 6, SpotX + 4, SpotY + 10, Change::Brighter},
             {"the dull red panel", kRedLeft + 8, kPanelBottom + 8, kRedRight - 8, kPanelTop - 8, Change::None}});
}

TEST_F(ImageEffectGalleryTest, AdaptiveContrast) {
    Check("image_adaptive_contrast", [&] {
        auto e = Add<AdaptiveContrastEffect>();
        e->LuminanceShader = Find(s::Luminance);
        e->ReduceShader = Find(s::ReduceHalf);
        e->AdaptShader = Find(s::Adapt);
        e->ApplyShader = Find(s::AdaptApply);
        e->AdaptSpeed = 0.5f;
        return e.get();
    });
}

TEST_F(ImageEffectGalleryTest, AccumulationBlurTrailsAMovingCamera) {
    // The camera pans right, 3 pixels a frame, and the red panel's right edge goes from 61 to 52: where
    // it stood two frames ago the wall is still red (without the trail it would show the wall's grey-blue).
    const auto shown = Check("image_accumulation_blur", [&] {
        auto e = Add<AccumulationBlurEffect>();
        e->EffectShader = Find(s::Accumulate);
        e->Persistence = 0.85f;
        camera->gameObject()->AddComponent<ConstantTranslation>()->Velocity = {90, 0, 0};
        return e.get();
    }, 50);
    const auto trail = At(shown, kRedRight - 6, Height / 2);
    EXPECT_GT(trail.r, trail.b + 30) << "the panel's trail";
}

TEST_F(ImageEffectGalleryTest, FilmGrain) {
    Check("image_film_grain", [&] {
        auto e = Add<FilmGrainEffect>();
        e->MonoShader = Find(s::GrainMono);
        e->ColorShader = Find(s::GrainColor);
        e->GrainTexture = Noise(32);
        e->ScratchTexture = Noise(16);
        e->GrainStrengthLow = 0.3f;
        e->GrainStrengthHigh = 0.4f;
        return e.get();
    });
}

TEST_F(ImageEffectGalleryTest, DepthOcclusion) {
    // The wall is shaded where the blue panel stands just in front of it (the others are too far in front
    // for the falloff); the nearest panel and the open wall at the frame's edge have nothing over them.
    Check("image_depth_occlusion", [&] {
        auto e = Add<DepthOcclusionEffect>();
        e->OcclusionShader = Find(s::Occlusion);
        e->NoiseTexture = Noise(8);
        e->Strength = 4;
        e->Radius = 1;
        e->Falloff = 2;
        return e.get();
    }, 20, {{"the wall beside the blue panel", kBlueRight + 2, kPanelBottom + 10, kBlueRight + 6, kPanelTop - 10, Change::Darker},
            {"the nearest panel", kRedLeft, kPanelBottom, kRedRight, kPanelTop, Change::None},
            {"the open wall at the left edge", 0, 0, 4, Height - 1, Change::None}});
}

TEST_F(ImageEffectGalleryTest, LightShafts) {
    Check("image_light_shafts", [&] {
        auto e = Add<RadialLightShaftEffect>();
        e->AssignBuiltInShaders();
        e->ShaftIntensity = 3;
        return e.get();
    }, 50);
}

TEST_F(ImageEffectGalleryTest, ToneCurveAdaptive) {
    Check("image_tone_curve", [&] {
        auto e = Add<HdrToneCurveEffect>();
        e->AssignBuiltInShaders();
        e->Mode = static_cast<int>(ToneCurveMode::AdaptiveReduced);
        return e.get();
    });
}

TEST_F(ImageEffectGalleryTest, ToneOperatorsWithAnEndlessExposureTurnTheFrameWhiteNotBlack) {
    image_effects::RegisterImageEffectShaders();
    const auto plain = Frame();
    auto e = Add<HdrToneCurveEffect>();
    e->AssignBuiltInShaders();
    e->Exposure = std::numeric_limits<float>::infinity();
    for (int mode : {0, 2, 3, 4}) {
        e->Mode = mode;
        const auto shown = Frame();
        int black = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) black += Brightness(shown[i]) < 30 && Brightness(plain[i]) > 100;
        EXPECT_EQ(black, 0) << "mode " << mode;
        EXPECT_GT(Brightness(At(shown, GreenX, PanelY)), Brightness(At(plain, GreenX, PanelY))) << "mode " << mode;
    }
}

TEST_F(ImageEffectGalleryTest, LensVignette) {
    Check("image_lens_vignette", [&] {
        auto e = Add<LensVignetteEffect>();
        e->AssignBuiltInShaders();
        e->Blur = 1;
        e->AberrationMode = 1;
        e->ChromaticAberration = 3;
        return e.get();
    }, 200, {{"the middle of the green panel", Width / 2 - 5, Height / 2 - 5, Width / 2 + 5, Height / 2 + 5, Change::None},
             {"the lower-left corner", 0, 0, 10, 10, Change::Darker}});
}

TEST_F(ImageEffectGalleryTest, FocusBandBlur) {
    // Blurred at half size: the band of focus across the middle keeps the full-size frame, sharp, while
    // the red panel's edge near its top corner spreads onto the wall.
    Check("image_focus_band", [&] {
        auto e = Add<FocusBandBlurEffect>();
        e->AssignBuiltInShaders();
        e->Quality = 2;
        e->Downsample = 1;
        return e.get();
    }, 200, {{"the red panel's edge in the band", kRedLeft - 3, Height / 2 - 3, kRedLeft + 3, Height / 2 + 3, Change::None},
             {"the wall by the red panel's upper corner", kRedLeft - 2, kPanelTop - 7, kRedLeft - 1, kPanelTop - 3, Change::Brighter}});
}

TEST_F(ImageEffectGalleryTest, TextureOverlay) {
    Check("image_texture_overlay", [&] {
        auto e = Add<TextureOverlayEffect>();
        e->AssignBuiltInShaders();
        e->OverlayTexture = Noise(8);
        e->Intensity = 0.6f;
        return e.get();
    });
}

}  // namespace
