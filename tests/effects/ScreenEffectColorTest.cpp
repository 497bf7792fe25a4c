// Colour correction, lookup grading, antialiasing, grain and fog over the recording device.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/screen/AntialiasModesEffect.h"
#include "effects/screen/CurveColorEffect.h"
#include "effects/screen/HeightFogEffect.h"
#include "effects/screen/LookupColorEffect.h"
#include "effects/screen/NoiseGrainEffect.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Texture3D.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Checks the colour effects without looking at pixels: the recorded passes, the values left in
// materials, the ramp and cube textures built on the CPU, and the logged messages. Effects prepare
// their textures and materials during a frame, so most tests change settings, call Step and then
// read the results. Where an effect cannot do its work, the tests expect a plain copy of the
// frame, usually with a warning. Tests that use their own target detach it from the camera before
// the local texture goes out of scope.
class ColorEffectsTest : public ScreenEffectTest {};

TEST_F(ColorEffectsTest, CurveRampsHoldTheClampedCurves) {
    auto effect = Add<CurveColorEffect>();
    effect->AssignBuiltInShaders();
    effect->RedCurve = ResponseCurve::Linear(0, 1);
    // The end points lie outside 0 to 1 on purpose, to show that the ramp clamps them.
    effect->GreenCurve = ResponseCurve({{0, -0.2f}, {1, 1.3f}});
    effect->BlueCurve = ResponseCurve::Linear(1, 0);
    Step();
    EXPECT_FALSE(effect->RampsPending());
    const auto& ramp = *effect->ChannelRamp();
    EXPECT_EQ(ramp.width(), 256);
    EXPECT_EQ(ramp.height(), 4);
    // Column x samples the curve at x / 255, so column 51 holds 0.2. The tolerance is one 8-bit
    // step.
    for (int x : {0, 51, 128, 255}) EXPECT_NEAR(ramp.GetPixel(x, 0).r, x / 255.0f, 1.0f / 255) << x;
    // Row 1 is green and row 2 is blue. Clamped ends can be compared exactly because 0 and 1 are
    // stored without rounding.
    EXPECT_EQ(ramp.GetPixel(0, 1).r, 0.0f) << "-0.2 is stored as 0";
    EXPECT_EQ(ramp.GetPixel(255, 1).r, 1.0f) << "1.3 is stored as 1";
    EXPECT_NEAR(ramp.GetPixel(0, 2).r, 1.0f, 1e-6f);
    EXPECT_EQ(Passes("Hidden/Screen/CurveColorSimple"), (std::vector<std::string>{"0@800x480"}));
    // With a repeating texture, filtering at either end would mix the first and last columns.
    EXPECT_EQ(effect->ChannelRamp()->wrapMode(), engine::TextureWrapMode::Clamp);
}

TEST_F(ColorEffectsTest, SelectiveAndDepthCurves) {
    auto effect = Add<CurveColorEffect>();
    effect->AssignBuiltInShaders();
    effect->Selective = true;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/CurveColorSimple"), (std::vector<std::string>{"0@800x480"}));
    auto selective = Blits("Hidden/Screen/CurveColorSelective");
    ASSERT_EQ(selective.size(), 1u);
    // The simple pass still runs in selective mode, but the selective blit is the one that writes
    // the destination, which is target 0.
    EXPECT_EQ(selective[0].target, 0u);
    EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureNone);
    effect->UseDepth = true;
    Step();
    EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureDepth) << "asked in the render hook though mode is 0";
    EXPECT_EQ(Blits("Hidden/Screen/CurveColorDepth").size(), 1u);
    ExpectPoolBalanced();
}

TEST_F(ColorEffectsTest, LookupStripsConvertOrAreRefused) {
    auto effect = Add<LookupColorEffect>();
    struct Case {
        int width, height;
        bool valid;
    };
    // A strip is valid when its height is the whole square root of its width: 16 for 256 and 32
    // for 1024.
    for (const Case& c : {Case{256, 16, true}, Case{256, 15, false}, Case{1024, 32, true}}) {
        auto strip = engine::Texture2D::Create(c.width, c.height);
        EXPECT_EQ(LookupColorEffect::IsValidLayout(strip.get()), c.valid) << c.width << "x" << c.height;
    }
    EXPECT_FALSE(LookupColorEffect::IsValidLayout(nullptr));

    // A 4 x 4 x 4 strip: texel (x, y) holds r = column within its slice, g = 3 - y, b = slice. A strip
    // 19 wide still has height floor(sqrt(19)) = 4: its last three columns have no place in the cube.
    for (int width : {16, 19}) {
        auto strip = engine::Texture2D::Create(width, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x) strip->SetPixel(x, y, {(x % 4) / 3.0f, (3 - y) / 3.0f, (x / 4) / 3.0f, 1});
        effect->ConvertLookup(strip.get(), "grade");
        ASSERT_NE(effect->Lookup3D, nullptr);
        EXPECT_EQ(effect->Lookup3D->depth(), 4);
        EXPECT_EQ(effect->SourceName, "grade");
        const auto cube = effect->Lookup3D->GetPixels();
        // Both widths must give 4 x 4 x 4 texels, which shows that the extra columns of the wider
        // strip are dropped.
        ASSERT_EQ(cube.size(), 64u);
        for (int r = 0; r < 4; ++r)
            for (int g = 0; g < 4; ++g)
                for (int b = 0; b < 4; ++b) {
                    // The cube is laid out with red fastest, then green, then blue. Strip texel
                    // (6, 1) is column 2 of slice 1 with g = 2/3, so it lands at 2 + 4 x 2 + 16 x
                    // 1 = 26.
                    const engine::Color c = cube[r + 4 * g + 16 * b];
                    EXPECT_NEAR(c.r, r / 3.0f, 0.01f) << width;
                    EXPECT_NEAR(c.g, g / 3.0f, 0.01f) << width;
                    EXPECT_NEAR(c.b, b / 3.0f, 0.01f) << width;
                    EXPECT_NEAR(c.a, 1.0f, 0.01f) << width;
                }
    }
    auto wrong = engine::Texture2D::Create(256, 15);
    // The warning is expected to mention the texture by this name.
    wrong->SetName("flat");
    auto kept = effect->Lookup3D;
    effect->ConvertLookup(wrong.get(), "other");
    // A refused strip leaves the earlier cube in place, as the same object, but clears the source
    // name.
    EXPECT_EQ(effect->Lookup3D, kept);
    EXPECT_TRUE(effect->SourceName.empty());
    EXPECT_TRUE(log.Contains("flat", engine::Debug::Level::Warning));
    // A null strip is reported as an error, unlike a wrong size, which is a warning.
    effect->ConvertLookup(nullptr, "none");
    EXPECT_TRUE(log.Contains("lookup texture", engine::Debug::Level::Error));
}

TEST_F(ColorEffectsTest, FirstFrameMakesTheIdentityCubeAtTexelCentres) {
    auto effect = Add<LookupColorEffect>();
    effect->AssignBuiltInShaders();
    Step();
    ASSERT_NE(effect->Lookup3D, nullptr);
    EXPECT_EQ(effect->Lookup3D->width(), 16);
    EXPECT_TRUE(effect->SourceName.empty());
    // With 16 texels the scale is 15/16 and the offset 1/32. Input 0 then reads at 0.03125 and
    // input 1 at 0.96875, the centres of the first and last texels, so filtering never reaches
    // past the ends.
    EXPECT_FLOAT_EQ(effect->LookupMaterial()->GetFloat("_Scale"), 0.9375f);
    EXPECT_FLOAT_EQ(effect->LookupMaterial()->GetFloat("_Offset"), 0.03125f);
    EXPECT_EQ(Passes("Hidden/Screen/LookupColor"), (std::vector<std::string>{"0@800x480"}));
}

TEST_F(ColorEffectsTest, WithoutVolumeTexturesTheFrameIsCopiedAndTheEffectStaysOn) {
    render::CapabilityProfile profile;
    profile.textures3D = false;
    // The profile is set before the effect is added, so its first support check already sees a
    // device without volume textures.
    device().SetProfile(profile);
    auto effect = Add<LookupColorEffect>();
    effect->AssignBuiltInShaders();
    Step();
    // The logged text speaks of disabling, yet the component stays enabled and passes the frame
    // through.
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(Blits("Hidden/Screen/LookupColor").empty());
    EXPECT_EQ(Blits().back().shader, "Hidden/BlitCopy");
    EXPECT_TRUE(log.Contains("(LookupColorEffect) has been disabled", engine::Debug::Level::Warning));
}

TEST_F(ColorEffectsTest, AntialiasPassesPerMode) {
    auto effect = Add<AntialiasModesEffect>();
    effect->AssignBuiltInShaders();
    struct Case {
        int mode;
        std::string shader;
        std::vector<std::string> passes;
    };
    // The mode number selects the shader of the same number. Of the modes listed, 6 is the one
    // that takes two passes.
    const Case cases[] = {
        {0, "Hidden/Screen/Antialias0", {"0@800x480"}}, {1, "Hidden/Screen/Antialias1", {"0@800x480"}},
        {2, "Hidden/Screen/Antialias2", {"0@800x480"}}, {4, "Hidden/Screen/Antialias4", {"0@800x480"}},
        {6, "Hidden/Screen/Antialias6", {"0@800x480", "1@800x480"}},
    };
    for (const Case& c : cases) {
        effect->Mode = static_cast<AntialiasMode>(c.mode);
        Step();
        EXPECT_EQ(Passes(c.shader), c.passes) << c.mode;
        ExpectPoolBalanced();
    }
    // The loop ends on mode 6, so the current material is that mode's, and a value nobody set
    // reads as 0.
    EXPECT_FLOAT_EQ(effect->CurrentMaterial()->GetFloat("_EdgeThresholdMin"), 0.0f) << "mode 6 sets no edge values";
    effect->Mode = AntialiasMode::Mode1;
    Step();
    EXPECT_FLOAT_EQ(effect->CurrentMaterial()->GetFloat("_EdgeThresholdMin"), 0.05f);
    EXPECT_FLOAT_EQ(effect->CurrentMaterial()->GetFloat("_EdgeThreshold"), 0.2f);
    EXPECT_FLOAT_EQ(effect->CurrentMaterial()->GetFloat("_EdgeSharpness"), 4.0f);
    // No mode has this number, so there is no material to draw with.
    effect->Mode = static_cast<AntialiasMode>(7);
    Step();
    EXPECT_EQ(Blits().back().shader, "Hidden/BlitCopy") << "mode 7 copies the frame";
}

TEST_F(ColorEffectsTest, AntialiasNeedsItsModeFiveShaderAndSparesTheOthers) {
    auto effect = Add<AntialiasModesEffect>();
    effect->AssignBuiltInShaders();
    // The shader is removed before the first frame, so no material for mode 2 has been made yet.
    effect->Mode2Shader = nullptr;
    effect->Mode = AntialiasMode::Mode2;
    Step();
    EXPECT_TRUE(effect->enabled()) << "a missing mode shader only leaves that mode without a material";
    EXPECT_EQ(Blits().back().shader, "Hidden/BlitCopy");
    // Mode 2 is still selected here: the support check looks at the mode 5 shader whichever mode
    // is in use.
    effect->Mode5Shader = nullptr;
    Step();
    EXPECT_FALSE(effect->enabled()) << "an absent mode-5 shader counts as unsupported";
    EXPECT_TRUE(log.Contains("(AntialiasModesEffect) has been disabled", engine::Debug::Level::Warning));
}

TEST_F(ColorEffectsTest, GrainGridAndParameters) {
    auto target = engine::RenderTexture::Create(1024, 768, 0);
    camera->SetTargetTexture(target.get());
    auto effect = Add<NoiseGrainEffect>();
    effect->AssignBuiltInShaders();
    effect->NoiseTexture = NoiseGrainEffect::MakeNoiseTile(64, 7);
    Step();
    auto grid = Blits("Hidden/Screen/NoiseGrain");
    // 16 columns of 64 texels; rows as tall as wide on screen: 12 cover 768 texels, and the single-
    // precision steps may add a thirteenth just past the top.
    EXPECT_GE(grid.size(), 16u * 12u);
    EXPECT_LE(grid.size(), 16u * 13u);
    // A partial row would break this, so the possible extra steps must come as a whole row of 16
    // tiles.
    EXPECT_EQ(grid.size() % 16, 0u);
    EXPECT_EQ(grid[0].pass, 0);
    // For a mid grey of 0.2 the vector holds the value itself, 1 / (1 - 0.2) = 1.25 and -1 / 0.2 =
    // -5.
    const auto mid = effect->NoiseMaterial()->GetVector("_MidGrey");
    EXPECT_FLOAT_EQ(mid.x, 0.2f);
    EXPECT_FLOAT_EQ(mid.y, 1.25f);
    EXPECT_FLOAT_EQ(mid.z, -5.0f);
    effect->Monochrome = true;
    effect->Intensities = {0.3f, 0.4f, 0.5f};
    effect->Softness = 1.0f;
    Step();
    // Softness is limited and stored back in the field. At a full 1 the remaining share would be 0
    // and the noise texture would have no size; 0.99 leaves 0.01.
    EXPECT_FLOAT_EQ(effect->Softness, 0.99f);
    // Monochrome replaces the three intensities set above with ones, so the channels get equal
    // noise.
    EXPECT_EQ(effect->NoiseMaterial()->GetVector("_NoisePerChannel"), (engine::Vector4{1, 1, 1, 0}));
    EXPECT_EQ(effect->NoiseMaterial()->GetVector("_NoiseTilingPerChannel"), (engine::Vector4{64, 64, 64, 0}));
    auto soft = Blits("Hidden/Screen/NoiseGrain");
    ASSERT_FALSE(soft.empty());
    // Soft grain takes two stages: pass 2 draws the tiles into a small texture, and pass 1 lays
    // that over the full frame last.
    EXPECT_EQ(soft.front().pass, 2);
    EXPECT_EQ(soft.front().width, 10) << "1024 x 0.01";
    // 768 x 0.01 is 7.68, rounded down.
    EXPECT_EQ(soft.front().height, 7);
    EXPECT_EQ(soft.back().pass, 1);
    EXPECT_EQ(soft.back().width, 1024);
    camera->SetTargetTexture(nullptr);
    ExpectPoolBalanced();
}

TEST_F(ColorEffectsTest, GrainWithoutNoiseCopiesAndWarns) {
    auto effect = Add<NoiseGrainEffect>();
    effect->AssignBuiltInShaders();
    Step();
    EXPECT_EQ(Blits().back().shader, "Hidden/BlitCopy");
    EXPECT_TRUE(log.Contains("no noise texture", engine::Debug::Level::Warning));
    // The third component is -1 divided by the mid grey, so a plain division by 0 would put
    // infinity in the material.
    effect->MidGrey = 0;
    effect->NoiseTexture = NoiseGrainEffect::MakeNoiseTile(8, 1);
    Step();
    EXPECT_TRUE(std::isfinite(effect->NoiseMaterial()->GetVector("_MidGrey").z));
}

TEST_F(ColorEffectsTest, FogCornerRaysReachTheFarPlane) {
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(1000);
    camera->SetFieldOfView(60);
    auto target = engine::RenderTexture::Create(300, 200, 0);  // aspect 1.5
    camera->SetTargetTexture(target.get());
    auto effect = Add<HeightFogEffect>();
    effect->AssignBuiltInShaders();
    effect->FogMode = HeightFogMode::Height;
    Step();
    const engine::Matrix4x4 corners = effect->FogMaterial()->GetMatrix("_FrustumCornersWS");
    for (int r = 0; r < 4; ++r) {
        const engine::Vector3 ray{corners(r, 0), corners(r, 1), corners(r, 2)};
        // At distance 1000 a 60 degree view has a half height of 1000 x tan 30 = 577.35 and, at
        // aspect 1.5, a half width of 866.03. The corner ray is the root of the three squares
        // summed, 1443.38, and is the same for the four corners.
        EXPECT_NEAR(ray.magnitude(), 1443.38f, 0.05f) << r;
    }
    EXPECT_LT(corners(0, 0), 0) << "row 0 is the top-left ray";
    EXPECT_GT(corners(0, 1), 0);
    // The aspect comes from the 300x200 target.
    EXPECT_FLOAT_EQ(effect->CameraAspect, 1.5f);
    auto quad = Blits("Hidden/Screen/HeightFog");
    ASSERT_EQ(quad.size(), 1u);
    EXPECT_EQ(quad[0].pass, 2);
    EXPECT_EQ(quad[0].width, 300);
    EXPECT_FLOAT_EQ(effect->FogMaterial()->GetFloat("_GlobalDensity"), 0.01f);
    camera->SetTargetTexture(nullptr);
}

}  // namespace
