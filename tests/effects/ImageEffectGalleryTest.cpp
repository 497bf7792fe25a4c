// Each camera image effect of this family on the real GL path: it runs on the gallery's scene, leaves
// a frame that is neither blank nor untouched, and the gallery keeps it as a PNG.
#include <gtest/gtest.h>

#include <functional>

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

class ImageEffectGalleryTest : public ScreenEffectGalleryTest {
protected:
    static std::shared_ptr<engine::Shader> Find(std::string_view name) { return engine::Shader::Find(name); }

    // Runs a few frames with the effect that setup adds, saves the last, and checks it against the plain one.
    void Check(const std::string& name, const std::function<engine::Behaviour*()>& setup, int minChanged = 200) {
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
    Check("image_swirl", [&] {
        auto e = Add<WideSwirlEffect>();
        e->EffectShader = Find(s::Swirl);
        e->Angle = 120;
        return e.get();
    });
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
    Check("image_soft_glow", [&] {
        auto e = Add<SoftGlowEffect>();
        e->BlurShader = Find(s::GlowConeTap);
        e->CompositeShader = Find(s::GlowCompose);
        e->DownsampleShader = Find(s::GlowDownsample);
        e->Tint = {1, 0.9f, 0.7f, 1};
        return e.get();
    });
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
    Check("image_accumulation_blur", [&] {
        auto e = Add<AccumulationBlurEffect>();
        e->EffectShader = Find(s::Accumulate);
        e->Persistence = 0.85f;
        camera->transform()->SetPosition({12, 0, -10});
        return e.get();
    }, 50);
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
    Check("image_depth_occlusion", [&] {
        auto e = Add<DepthOcclusionEffect>();
        e->OcclusionShader = Find(s::Occlusion);
        e->NoiseTexture = Noise(8);
        e->Strength = 4;
        e->Radius = 1;
        return e.get();
    }, 20);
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

TEST_F(ImageEffectGalleryTest, LensVignette) {
    Check("image_lens_vignette", [&] {
        auto e = Add<LensVignetteEffect>();
        e->AssignBuiltInShaders();
        e->Blur = 1;
        e->AberrationMode = 1;
        e->ChromaticAberration = 3;
        return e.get();
    });
}

TEST_F(ImageEffectGalleryTest, FocusBandBlur) {
    Check("image_focus_band", [&] {
        auto e = Add<FocusBandBlurEffect>();
        e->AssignBuiltInShaders();
        e->Quality = 2;
        e->Downsample = 1;
        return e.get();
    });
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
