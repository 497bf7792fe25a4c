// Light shafts, tone mapping, lens vignette, focus band blur and texture overlay on the screen-effect
// base, over the recording device: the passes, sizes and values each frame draws with.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/image/FocusBandBlurEffect.h"
#include "effects/image/HdrToneCurveEffect.h"
#include "effects/image/LensVignetteEffect.h"
#include "effects/image/RadialLightShaftEffect.h"
#include "effects/image/TextureOverlayEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/MaterialState.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

// Steps one frame at a time and reads back what the recording device noted: passes as strings such
// as "6@800x480" (pass index and target size), and the material values of single draws. Most tests
// keep one effect and change its fields between steps, so a later check also depends on the state
// that earlier steps left behind. Recorded vectors have the renderer's type; this helper turns
// them into the engine's so that they can be compared whole.
engine::Vector4 V(render::Vec4 v) { return {v.x, v.y, v.z, v.w}; }

using Strings = std::vector<std::string>;

// Draws refers to the last recorded frame, so it is called again after each Step rather than kept
// across one.
class ImageEffectScreenTest : public screen_effect_testing::ScreenEffectTest {
protected:
    // The source and target sizes of the frame are the screen's: 800 x 480.
    const std::vector<render::RecordedDraw>& Draws() { return device().LastFrame()->draws; }
};

TEST_F(ImageEffectScreenTest, ToneMapModesPickTheirFinalPass) {
    auto tone = Add<HdrToneCurveEffect>();
    tone->AssignBuiltInShaders();
    const std::string shader = "Hidden/Screen/ToneCurve";
    struct Case {
        int mode;
        Strings passes;
    };
    // Mode and pass numbers do not run in parallel: modes 0 to 4 draw with passes 6, 4, 5, 8 and
    // 7. Reordering the shader's passes therefore breaks the choice without any build error.
    const Case cases[] = {{0, {"6@800x480"}}, {1, {"4@800x480"}}, {2, {"5@800x480"}}, {3, {"8@800x480"}},
                          {4, {"7@800x480"}}};
    for (const Case& c : cases) {
        tone->Mode = c.mode;
        Step();
        EXPECT_EQ(Passes(shader), c.passes) << "mode " << c.mode;
    }
    // In mode 4 the material receives half the field: 1.5 / 2 = 0.75.
    tone->Mode = 4;
    tone->Exposure = 1.5f;
    Step();
    EXPECT_FLOAT_EQ(tone->ToneMaterial()->GetFloat(tone_curve::Exposure), 0.75f);
    // The lower limit is written back into the public field, so the field itself is checked here
    // and not the material.
    tone->Exposure = -1;
    Step();
    EXPECT_FLOAT_EQ(tone->Exposure, 0.001f);
    ExpectPoolBalanced();
}

TEST_F(ImageEffectScreenTest, ToneMapUserCurveBakesItsRange) {
    auto tone = Add<HdrToneCurveEffect>();
    tone->AssignBuiltInShaders();
    tone->Mode = 1;
    Step();
    EXPECT_EQ(tone->RemapCurve.length(), 2) << "an empty curve gets the two default keys";
    // The scale is one over the time of the curve's last key: 1 / 2 = 0.5 here, and 1 / 4 = 0.25
    // for the longer curve below.
    EXPECT_FLOAT_EQ(tone->ToneMaterial()->GetFloat(tone_curve::RangeScale), 0.5f);
    ASSERT_NE(tone->CurveTexture, nullptr);
    EXPECT_EQ(tone->CurveTexture->width(), 256);
    // Texel 128 of 256 stands for time 128 / 255 * 2, about 1.0, halfway along the default curve;
    // the last texel holds its end value.
    EXPECT_NEAR(tone->CurveTexture->GetPixel(128, 0).r, 0.5f, 0.02f) << "the curve sampled over 0..2";
    EXPECT_NEAR(tone->CurveTexture->GetPixel(255, 0).r, 1.0f, 1e-3);
    // Replacing the curve needs no further call: the next Step must pick up the new range by
    // itself.
    tone->RemapCurve = engine::AnimationCurve::Linear(0, 0, 4, 1);
    Step();
    EXPECT_FLOAT_EQ(tone->ToneMaterial()->GetFloat(tone_curve::RangeScale), 0.25f);
}

TEST_F(ImageEffectScreenTest, ToneMapAdaptiveChainShrinksToOneTexel) {
    auto tone = Add<HdrToneCurveEffect>();
    tone->AssignBuiltInShaders();
    const std::string shader = "Hidden/Screen/ToneCurve";
    tone->Mode = 6;
    Step();
    // Pass 1 measures the frame into 128 x 128, then seven draws of pass 9 halve it down to one
    // texel (128 is 2 to the 7th). The adaptation pass follows, and pass 10 draws the screen last.
    EXPECT_EQ(Passes(shader), (Strings{"1@128x128", "9@64x64", "9@32x32", "9@16x16", "9@8x8", "9@4x4", "9@2x2",
                                       "9@1x1", "3@1x1", "10@800x480"}))
        << "first frame: pass 3 into the new adaptation texture";
    EXPECT_EQ(tone->AdaptiveFormat, engine::RenderTextureFormat::RGHalf);
    Step();
    // Index 8 is the adaptation: one measuring draw and seven halvings come before it. Pass 2
    // replaces pass 3 once an adaptation texture exists from an earlier frame.
    EXPECT_EQ(Passes(shader)[8], "2@1x1") << "later frames update it";
    ExpectPoolBalanced();

    struct Case {
        int size;
        Strings passes;
    };
    // Sizes below 2 are treated as 2, and the first target is half of that, 1 x 1, so no halving
    // draws follow. The adaptation pass is 2 at once because the texture from the mode 6 frames is
    // still in use. Mode 5 ends with pass 0 where mode 6 ends with 10.
    const Case cases[] = {{2, {"1@1x1", "2@1x1", "0@800x480"}}, {1, {"1@1x1", "2@1x1", "0@800x480"}},
                          {-5, {"1@1x1", "2@1x1", "0@800x480"}}};
    tone->Mode = 5;
    for (const Case& c : cases) {
        tone->AdaptiveTextureSize = c.size;
        Step();
        EXPECT_EQ(Passes(shader), c.passes) << "size " << c.size << " measures as 2: one 1 x 1 level";
    }
    // Disabling drops the adaptation texture, so the first frame after enabling must start with
    // pass 3 again. It stands at index 1 now, since the last size left no halvings.
    tone->SetEnabled(false);
    EXPECT_EQ(tone->AdaptationTexture, nullptr);
    tone->SetEnabled(true);
    Step();
    EXPECT_EQ(Passes(shader)[1], "3@1x1") << "a fresh adaptation after enable";
}

TEST_F(ImageEffectScreenTest, ToneMapUnknownModeMeasuresThenCopiesWithAnError) {
    auto tone = Add<HdrToneCurveEffect>();
    tone->AssignBuiltInShaders();
    tone->Mode = 9;
    Step();
    EXPECT_TRUE(log.Contains("unknown mode", engine::Debug::Level::Error));
    EXPECT_EQ(Passes("Hidden/Screen/ToneCurve").size(), 2u) << "first reduction and adaptation only";
    // The capability is taken away while the effect is running, which shows that support is tested
    // during later frames too and not just at the start.
    device().MutableCaps().halfFloatTargets = false;
    Step();
    EXPECT_FALSE(tone->enabled()) << "half-float targets are required";
}

TEST_F(ImageEffectScreenTest, LightShaftSmearRadiiGrowStepByStep) {
    auto shafts = Add<RadialLightShaftEffect>();
    shafts->AssignBuiltInShaders();
    Step();
    // The radius is read from each recorded draw, because the effect sets it anew for every smear;
    // the material after the frame would show only the last one.
    std::vector<float> radii;
    for (const auto& d : Draws())
        if (d.shaderName == "Hidden/Screen/LightShafts" && d.pass == 1)
            radii.push_back(d.material->GetVector(light_shaft::BlurRadius).x);
    ASSERT_EQ(radii.size(), 4u) << "two iterations of two steps";
    // The first smear is 2.5 / 768, about 0.0033. The next ones are 6, 12 and 18 times that: about
    // 0.0195, 0.0391 and 0.0586.
    const float expected[] = {2.5f / 768, 2.5f * 6 / 768, 2.5f * 12 / 768, 2.5f * 18 / 768};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(radii[static_cast<size_t>(i)], expected[i], 1e-7) << i;
    EXPECT_EQ(Passes("Hidden/Screen/LightShafts").front(), "2@400x240") << "half-size buffer, marked from depth";
    EXPECT_EQ(Passes("Hidden/Screen/LightShafts").back(), "0@800x480");
    EXPECT_EQ(Passes("Hidden/Screen/LightShaftClear").size(), 4u) << "the edge frame's four quads";
    // Only the depth bit is compared, so other depth texture flags on the camera do not matter.
    EXPECT_EQ(camera->depthTextureMode() & engine::DepthTextureDepth, engine::DepthTextureDepth);
    ExpectPoolBalanced();
}

TEST_F(ImageEffectScreenTest, LightShaftBufferSizeIterationsAndLightBehind) {
    auto shafts = Add<RadialLightShaftEffect>();
    shafts->AssignBuiltInShaders();
    struct Case {
        int resolution;
        std::string marking;
    };
    // Resolution 0 gives a quarter of 800 x 480 and 2 the full size; an unknown value such as 5
    // falls back to the quarter. The 5 stays set for the rest of the test.
    for (const Case& c : {Case{0, "2@200x120"}, Case{2, "2@800x480"}, Case{5, "2@200x120"}}) {
        shafts->Resolution = c.resolution;
        Step();
        EXPECT_EQ(Passes("Hidden/Screen/LightShafts").front(), c.marking) << c.resolution;
    }
    // The iteration count is held to 1 to 4 and stored back in the field: 9 becomes 4, and 0
    // becomes 1.
    shafts->BlurIterations = 9;
    Step();
    EXPECT_EQ(shafts->BlurIterations, 4);
    shafts->BlurIterations = 0;
    Step();
    EXPECT_EQ(shafts->BlurIterations, 1);

    auto light = engine::GameObject::Create("sun");
    light->transform()->SetPosition({0, 0, -50});  // behind the camera at z -10
    shafts->LightSource = light->transform();
    Step();
    // The last draw is the one that reaches the screen. With the light behind the camera it still
    // takes place, but its shaft colour is all zero.
    const auto& last = Draws().back();
    EXPECT_EQ(V(last.material->GetVector(light_shaft::Color)), (engine::Vector4{0, 0, 0, 0}));
    engine::Object::Destroy(light);
    // Two steps are taken so that the frame being checked starts with the light already gone.
    Step();
    Step();
    const engine::Vector4 centre = V(Draws().back().material->GetVector(light_shaft::LightPosition));
    EXPECT_EQ(centre, (engine::Vector4{0.5f, 0.5f, 0, 0.75f})) << "a destroyed light is the screen centre";
    // The colour is back, so a lost light is not handled like one behind the camera.
    EXPECT_NEAR(Draws().back().material->GetVector(light_shaft::Color).x, 1.15f, 1e-6);

    shafts->UseDepthTexture = false;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/LightShafts").front(), "3@200x120") << "marked against the sky-only image";
    ExpectPoolBalanced();
}

TEST_F(ImageEffectScreenTest, VignettePrepassBlurSizesAndGuards) {
    auto lens = Add<LensVignetteEffect>();
    lens->AssignBuiltInShaders();
    lens->Intensity = 0;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/ChromaticAberration"), (Strings{"1@800x480"})) << "no prepass";
    lens->Intensity = 0.375f;
    lens->Blur = -0.5f;
    lens->AberrationMode = 1;
    lens->LuminanceDependency = 0;
    Step();
    // With a blur set, the frame is first drawn at half size by pass 0, and mode 1 then finishes
    // with pass 2 at full size.
    EXPECT_EQ(Passes("Hidden/Screen/ChromaticAberration"), (Strings{"0@400x240", "2@800x480"}));
    EXPECT_EQ(Passes("Hidden/Screen/LensSeparableBlur"), (Strings{"0@400x240", "0@400x240", "0@400x240", "0@400x240"}));
    EXPECT_EQ(Passes("Hidden/Screen/Vignette"), (Strings{"0@800x480"}));
    EXPECT_FLOAT_EQ(lens->VignetteMaterial()->GetFloat(lens_vignette::Blur), -0.5f) << "the signed value is sent";
    // A dependency of 0 must reach the shader as a huge but finite number: above 8e37, and within
    // the float limit of about 3.4e38.
    EXPECT_GT(lens->AberrationMaterial()->GetFloat(lens_vignette::Luminance), 8e37f);
    EXPECT_TRUE(std::isfinite(lens->AberrationMaterial()->GetFloat(lens_vignette::Luminance)));
    std::vector<engine::Vector4> offsets;
    for (const auto& d : Draws())
        if (d.shaderName == "Hidden/Screen/LensSeparableBlur") offsets.push_back(V(d.material->GetVector(lens_vignette::BlurOffsets)));
    ASSERT_EQ(offsets.size(), 4u);
    // The blur alternates between y and x. The x offset is divided by the aspect ratio so that
    // both cover the same distance in pixels: 0.00146 * 480 and 0.00088 * 800 are both about 0.7.
    EXPECT_FLOAT_EQ(offsets[0].y, 0.75f / 512);
    EXPECT_FLOAT_EQ(offsets[1].x, 0.75f / 512 / (800.0f / 480.0f));
    // Mode 2 finishes with pass 1, as the first frame of this test did.
    lens->AberrationMode = 2;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/ChromaticAberration").back(), "1@800x480");
    ExpectPoolBalanced();
}

TEST_F(ImageEffectScreenTest, FocusBandPassesAndReducedBlur) {
    auto band = Add<FocusBandBlurEffect>();
    band->AssignBuiltInShaders();
    const std::string shader = "Hidden/Screen/FocusBandBlur";
    Step();
    EXPECT_EQ(Passes(shader), (Strings{"2@800x480"}));
    band->Mode = 1;
    band->Quality = 2;
    Step();
    // The pass is twice the quality plus the mode: 2 * 2 + 1 = 5 here, and 2 * 1 + 0 = 2 in the
    // next case.
    EXPECT_EQ(Passes(shader), (Strings{"5@800x480"}));
    band->Mode = 0;
    band->Quality = 1;
    band->Downsample = 1;
    band->MaxBlurSize = -3;
    band->BlurArea = -2;
    Step();
    // With Downsample 1 the blur runs at half size and pass 6 then combines it at full size.
    EXPECT_EQ(Passes(shader), (Strings{"2@400x240", "6@800x480"}));
    // A negative maximum is raised to 0 on its way to the material, while a negative area is
    // passed on unchanged.
    EXPECT_FLOAT_EQ(band->BlurMaterial()->GetFloat(focus_band::MaxBlurSize), 0.0f);
    EXPECT_FLOAT_EQ(band->BlurMaterial()->GetFloat(focus_band::BlurArea), -2.0f);
    ExpectPoolBalanced();
    // Quality 3 would name the composite (or no pass): the frame is copied, with or without reduction.
    for (int downsample : {0, 1}) {
        // With mode 0, quality 3 would give pass 2 * 3 + 0 = 6, the composite, so the effect must
        // refuse it before drawing.
        band->Quality = 3;
        band->Downsample = downsample;
        Step();
        EXPECT_TRUE(Passes(shader).empty()) << "downsample " << downsample;
        EXPECT_EQ(Blits().back().shader, "Hidden/BlitCopy") << "downsample " << downsample;
    }
    // A bad quality only skips the blur; the effect stays on and works again once the value is
    // valid.
    EXPECT_TRUE(band->enabled());
    ExpectPoolBalanced();
}

TEST_F(ImageEffectScreenTest, OverlayBlendsWithTheModesPass) {
    auto overlay = Add<TextureOverlayEffect>();
    overlay->AssignBuiltInShaders();
    overlay->OverlayTexture = engine::Texture2D::Create(4, 4);
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/TextureOverlay"), (Strings{"3@800x480"}));
    EXPECT_FLOAT_EQ(overlay->OverlayMaterial()->GetFloat(texture_overlay::Intensity), 1.0f);
    EXPECT_EQ(overlay->OverlayMaterial()->GetVector(texture_overlay::UvTransform), (engine::Vector4{1, 0, 0, 1}));
    // The blend mode is used directly as the pass index, 3 by default and 0 here.
    overlay->BlendMode = 0;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/TextureOverlay"), (Strings{"0@800x480"}));
    overlay->BlendMode = 42;
    Step();
    EXPECT_TRUE(Passes("Hidden/Screen/TextureOverlay").empty()) << "no such pass: the frame goes through";
    EXPECT_FALSE(Blits().empty());
}

TEST_F(ImageEffectScreenTest, MissingShadersCopyTheFrameAndDisable) {
    // AssignBuiltInShaders is left out on purpose, so all five effects start without shaders on
    // the same camera.
    auto shafts = Add<RadialLightShaftEffect>();
    auto tone = Add<HdrToneCurveEffect>();
    auto band = Add<FocusBandBlurEffect>();
    auto lens = Add<LensVignetteEffect>();
    auto overlay = Add<TextureOverlayEffect>();
    Step();
    for (ScreenEffectBase* e : std::initializer_list<ScreenEffectBase*>{shafts.get(), tone.get(), band.get(), lens.get(), overlay.get()})
        EXPECT_FALSE(e->enabled());
    // The first frame had each effect switch itself off; this one runs with all of them disabled
    // and must still put out an image.
    Step();
    EXPECT_FALSE(Blits().empty()) << "the scene still reaches the screen";
}

}  // namespace
