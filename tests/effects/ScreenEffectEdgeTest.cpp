// Edge detection and lens distortion over the recording device.
#include <gtest/gtest.h>

#include "effects/screen/EdgeDetectionEffect.h"
#include "effects/screen/LensDistortionEffect.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Steps the fixture's camera with one effect on it, then reads what the recording device drew and
// what the effect wrote into its material. Passes reads the last frame, so a changed setting shows
// there after the next Step(). The effects get their shaders assigned before the first frame.
class EdgeEffectsTest : public ScreenEffectTest {};

TEST_F(EdgeEffectsTest, ModeIsThePassAndAddsTheTextureItNeeds) {
    auto effect = Add<EdgeDetectionEffect>();
    effect->AssignBuiltInShaders();
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/EdgeDetection"), (std::vector<std::string>{"3@800x480"}));
    EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureDepth);
    // The mode picks the pass, here 0 instead of 3. The depth request of the first frame stays set
    // on the camera and DepthNormals joins it.
    effect->Mode = EdgeDetectionMode::TriangleDepthNormals;
    Step();
    EXPECT_EQ(Passes("Hidden/Screen/EdgeDetection"), (std::vector<std::string>{"0@800x480"}));
    EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureDepth | engine::DepthTextureDepthNormals);
    EXPECT_EQ(effect->PreviousMode, EdgeDetectionMode::TriangleDepthNormals);
    const auto sensitivity = effect->EdgeMaterial()->GetVector("_Sensitivity");
    EXPECT_EQ(sensitivity, (engine::Vector4{1, 1, 1, 1}));
}

TEST_F(EdgeEffectsTest, DistortionStrengthFollowsTheAspect) {
    auto target = engine::RenderTexture::Create(1600, 900, 0);
    camera->SetTargetTexture(target.get());
    auto effect = Add<LensDistortionEffect>();
    effect->AssignBuiltInShaders();
    Step();
    const auto strength = effect->DistortionMaterial()->GetVector("_Intensity");
    // x and z are the y value times the target's aspect: 0.0078125 * 1600 / 900 = 0.01388889.
    EXPECT_NEAR(strength.x, 0.01388889f, 1e-6f);
    EXPECT_NEAR(strength.y, 0.0078125f, 1e-7f);
    EXPECT_NEAR(strength.z, 0.01388889f, 1e-6f);
    EXPECT_NEAR(strength.w, 0.0078125f, 1e-7f);
    EXPECT_EQ(Passes("Hidden/Screen/LensDistortion"), (std::vector<std::string>{"0@1600x900"}));
    camera->SetTargetTexture(nullptr);
}

}  // namespace
