// Camera motion blur over the recording device: buffer and tile sizes, pass order, clamps.
#include <gtest/gtest.h>

#include "effects/screen/MotionBlurEffect.h"
#include "platform/render/RenderTexture.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Runs the motion blur for single frames and compares its draws, as "pass@WxH" strings, with the
// chain each method should produce. The tiled methods fill a velocity buffer, reduce it to tiles
// in passes 2 and 3, and finish at full size. Effect() puts a ready effect on the fixture's
// camera; tests then change its public fields and step again, since sizes, clamps and material
// values are checked after a frame. Several tests also check that the temporaries went back to the
// pool.
class MotionBlurEffectTest : public ScreenEffectTest {
protected:
    engine::Ref<MotionBlurEffect> Effect() {
        auto e = Add<MotionBlurEffect>();
        e->AssignBuiltInShaders();
        return e;
    }
};

TEST_F(MotionBlurEffectTest, DefaultTiledMethodDrawsVelocityTilesAndReconstruction) {
    auto effect = Effect();
    Step();
    // One tile covers _MaxVelocity pixels a side: 800 / 8 = 100 and 480 / 8 = 60. The velocity
    // buffer in pass 0 has the screen's size because nothing is downsampled here.
    EXPECT_EQ(Passes("Hidden/Screen/MotionBlur"),
              (std::vector<std::string>{"0@800x480", "2@100x60", "3@100x60", "4@800x480"}));
    auto blits = Blits("Hidden/Screen/MotionBlur");
    EXPECT_EQ(blits.back().target, 0u) << "the reconstruction writes the screen";
    EXPECT_FLOAT_EQ(effect->BlurMaterial()->GetFloat("_MaxVelocity"), 8.0f);
    EXPECT_TRUE(camera->depthTextureMode() & engine::DepthTextureDepth);
    ExpectPoolBalanced();
}

TEST_F(MotionBlurEffectTest, DownsampledVelocityBufferAndTiles) {
    auto target = engine::RenderTexture::Create(1000, 600, 0);
    camera->SetTargetTexture(target.get());
    auto effect = Effect();
    effect->VelocityDownsample = 3;
    effect->MaxVelocity = 10;
    Step();
    // Both divisions round up: 1000 / 3 gives 334 and 600 / 3 gives 200, then 334 / 10 gives 34
    // tiles and 200 / 10 gives 20. The shader's maximum is worked back from the tiles in whole
    // numbers, 334 / 34 = 9, so it ends below the 10 that was set.
    EXPECT_EQ(Passes("Hidden/Screen/MotionBlur"),
              (std::vector<std::string>{"0@334x200", "2@34x20", "3@34x20", "4@1000x600"}));
    EXPECT_FLOAT_EQ(effect->BlurMaterial()->GetFloat("_MaxVelocity"), 9.0f) << "334 / 34";
    camera->SetTargetTexture(nullptr);
}

TEST_F(MotionBlurEffectTest, SettingsAreClampedAndStoredBack) {
    struct Case {
        MotionBlurMethod method;
        float maxVelocity;
        float stored;
    };
    // The tiled methods keep MaxVelocity within 2 to 10, while Velocity leaves 16 alone. The
    // clamped value is written back to the field, so each case sets its own value again before
    // stepping.
    const Case cases[] = {{MotionBlurMethod::Tiled, 1, 2},
                          {MotionBlurMethod::Tiled, 16, 10},
                          {MotionBlurMethod::Velocity, 16, 16},
                          {MotionBlurMethod::TiledCompute, 16, 10}};  // no compute here: as method 2
    auto effect = Effect();
    for (const Case& c : cases) {
        effect->Method = c.method;
        effect->MaxVelocity = c.maxVelocity;
        Step();
        EXPECT_FLOAT_EQ(effect->MaxVelocity, c.stored) << static_cast<int>(c.method) << " " << c.maxVelocity;
    }
    EXPECT_EQ(Passes("Hidden/Screen/MotionBlur").back(), "4@800x480") << "method 3 falls back to method 2";
}

TEST_F(MotionBlurEffectTest, ComputeMethodWithoutItsShaderDrawsTheTiledPasses) {
    // The device is raised to support compute, so the missing shader is what makes the effect fall
    // back to the tiled passes.
    device().MutableCaps().computeShaders = true;
    device().MutableCaps().shaderLevel = 50;
    auto effect = Effect();
    effect->Method = MotionBlurMethod::TiledCompute;
    effect->ComputeBlurShader = nullptr;
    Step();
    EXPECT_TRUE(effect->enabled()) << "a missing compute shader does not switch the effect off";
    EXPECT_EQ(Passes("Hidden/Screen/MotionBlur"),
              (std::vector<std::string>{"0@800x480", "2@100x60", "3@100x60", "4@800x480"}));
    ExpectPoolBalanced();
}

TEST_F(MotionBlurEffectTest, FinalPassPerMethod) {
    struct Case {
        MotionBlurMethod method;
        bool show;
        std::vector<std::string> passes;
    };
    // CameraMotion needs no velocity buffer and draws a single pass. Velocity skips the tiles, and
    // TiledAlternate differs from Tiled in its last pass, 7 instead of 4. ShowVelocity wins over
    // the method: even Tiled then stops after drawing pass 1.
    const Case cases[] = {
        {MotionBlurMethod::CameraMotion, false, {"6@800x480"}},
        {MotionBlurMethod::Velocity, false, {"0@800x480", "5@800x480"}},
        {MotionBlurMethod::TiledAlternate, false, {"0@800x480", "2@100x60", "3@100x60", "7@800x480"}},
        {MotionBlurMethod::Tiled, true, {"0@800x480", "1@800x480"}},
    };
    auto effect = Effect();
    for (const Case& c : cases) {
        effect->Method = c.method;
        effect->ShowVelocity = c.show;
        Step();
        EXPECT_EQ(Passes("Hidden/Screen/MotionBlur"), c.passes) << static_cast<int>(c.method);
        ExpectPoolBalanced();
    }
}

TEST_F(MotionBlurEffectTest, ADivisorOfZeroCountsAsOne) {
    EXPECT_EQ(MotionBlurEffect::DivideRoundUp(1000, 3), 334);
    EXPECT_EQ(MotionBlurEffect::DivideRoundUp(1000, 0), 1000);
    auto effect = Effect();
    // Taken as 1, so the velocity buffer keeps the full 800x480.
    effect->VelocityDownsample = 0;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/MotionBlur").front(), "0@800x480");
}

TEST_F(MotionBlurEffectTest, SoftDepthHasAFloorAndExcludedLayersUseTheAuxiliaryCamera) {
    auto effect = Effect();
    effect->SoftZDistance = 0;
    effect->ExcludeLayers = 1 << 8;
    Step();
    EXPECT_FLOAT_EQ(effect->BlurMaterial()->GetFloat("_SoftZDistance"), 0.00025f);
    ASSERT_NE(effect->AuxCamera(), nullptr);
    EXPECT_EQ(effect->AuxCamera()->name(), "_Main Camera_VelocityCamera");
    // Fetched before the effect is disabled, because that destroys the object. The auxiliary
    // camera is itself disabled, and its mask holds just the excluded layer 8.
    auto aux = effect->AuxCamera()->GetComponent<engine::Camera>();
    EXPECT_FALSE(aux->enabled());
    EXPECT_EQ(aux->cullingMask(), 1 << 8);
    EXPECT_EQ(aux->clearFlags(), engine::CameraClearFlags::Nothing);
    effect->SetEnabled(false);
    EXPECT_EQ(effect->AuxCamera(), nullptr) << "disabling destroys the auxiliary camera";
    EXPECT_EQ(effect->BlurMaterial(), nullptr);
}

TEST_F(MotionBlurEffectTest, WithoutHalfFloatTargetsTheEffectSwitchesOff) {
    // Set before the effect is added, so the effect meets the reduced device from its first frame.
    device().SetProfile(render::CapabilityProfile::LowEnd());
    auto effect = Effect();
    Step();
    EXPECT_FALSE(effect->enabled());
    EXPECT_TRUE(log.Contains("(MotionBlurEffect) has been disabled"));
    EXPECT_TRUE(Blits("Hidden/Screen/MotionBlur").empty());
}

}  // namespace
