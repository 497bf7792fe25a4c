// The screen effect base: support checks, material preparation, self-disable and the edge frame.
#include <gtest/gtest.h>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using engine::Material;
using engine::Shader;
using screen_effect_testing::ScreenEffectTest;

// Checks the rules that screen effects inherit from their base: what a device must support, when a
// material is reused, and when an effect turns itself off. ProbeEffect supplies the smallest
// possible subclass, and the tests either call the base methods on it directly or let Step() run a
// whole frame through it. Two outcomes are kept apart throughout: enabled() says whether the
// component runs, while Supported says whether the device and shaders can carry it. TestShader
// registers a shader made of the built-in copy pass repeated the given number of times; zero
// passes yields one that counts as unsupported.
std::shared_ptr<Shader> TestShader(const char* name, int passes) {
    render::ShaderDesc desc;
    desc.name = name;
    desc.queue = render::RenderQueue::Opaque;
    const auto& copy = render::ShaderLibrary::Instance().Find(render::builtin::BlitCopy)->passes[0];
    for (int i = 0; i < passes; ++i) desc.passes.push_back(copy);
    return Shader::Register(desc);
}

// Follows the usual shape of an effect: check support, prepare the material, then draw or copy.
// Its public fields let a test choose which requirement fails.
class ProbeEffect : public ScreenEffectBase {
public:
    std::shared_ptr<Shader> shader;
    std::shared_ptr<Material> material;
    bool needDepth = false;
    bool needHalfFloat = false;
    int frames = 0;

    // The device check comes first and the material second, and either can turn the effect off.
    // The result is Supported, which a merely missing shader leaves true.
    bool ValidateResources() override {
        VerifySupportHalfFloat(needDepth, needHalfFloat);
        material = PrepareMaterial(shader, material);
        if (!Supported) ReportDisabled();
        return Supported;
    }
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override {
        // Counted ahead of the readiness check, so a frame that is only copied counts too. A count
        // of 0 therefore means the camera never called the effect.
        ++frames;
        if (!ReadyToDraw()) {
            // Once the effect has been called, filling the destination is its job. Returning
            // without this copy would lose the scene.
            engine::Graphics::Blit(source, destination);
            return;
        }
        engine::Graphics::Blit(source, destination, material.get(), -1);
    }
};

class ScreenEffectBaseTest : public ScreenEffectTest {};

TEST_F(ScreenEffectBaseTest, DepthCheckAddsTheDepthBitAndKeepsTheOthers) {
    // Set beforehand to show that the check adds its bit with OR and does not overwrite what
    // another effect asked for.
    camera->SetDepthTextureMode(engine::DepthTextureDepthNormals);
    auto effect = Add<ProbeEffect>();
    EXPECT_TRUE(effect->VerifySupport(true));
    EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureDepth | engine::DepthTextureDepthNormals);
}

TEST_F(ScreenEffectBaseTest, WithoutDepthTargetsTheCameraIsUntouchedAndTheEffectOff) {
    device().SetProfile(render::CapabilityProfile::LowEnd());
    auto effect = Add<ProbeEffect>();
    EXPECT_FALSE(effect->VerifySupport(true));
    // The depth bit may be requested only after support is confirmed; a failed check must not
    // leave it behind on the camera.
    EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureNone);
    EXPECT_FALSE(effect->enabled());
    EXPECT_FALSE(effect->Supported);
}

TEST_F(ScreenEffectBaseTest, AFailedCheckStillRefreshesTheFlags) {
    device().MutableCaps().computeShaders = true;
    device().MutableCaps().shaderLevel = 50;
    auto effect = Add<ProbeEffect>();
    // The flags have to be true first, or the false values expected later would prove nothing.
    EXPECT_TRUE(effect->VerifySupport(false));
    EXPECT_TRUE(effect->HalfFloatSupported);
    EXPECT_TRUE(effect->ComputeCapable);
    // Swapping the profile takes away render targets and compute together. The check fails, but it
    // still has to rewrite both flags and not return early with the old values.
    device().SetProfile(render::CapabilityProfile::NoRenderTargets());
    EXPECT_FALSE(effect->VerifySupport(false));
    EXPECT_FALSE(effect->HalfFloatSupported);
    EXPECT_FALSE(effect->ComputeCapable);
}

TEST_F(ScreenEffectBaseTest, HalfFloatIsOnlyRequiredWhenAsked) {
    device().SetProfile(render::CapabilityProfile::LowEnd());
    auto effect = Add<ProbeEffect>();
    // The same low-end device passes here and fails two lines on; the only difference is the
    // second argument, which makes half-float a requirement.
    EXPECT_TRUE(effect->VerifySupportHalfFloat(false, false));
    EXPECT_TRUE(effect->enabled());
    EXPECT_FALSE(effect->VerifySupportHalfFloat(false, true));
    EXPECT_FALSE(effect->enabled());
}

TEST_F(ScreenEffectBaseTest, MaterialsAreKeptWhileTheirShaderStays) {
    auto effect = Add<ProbeEffect>();
    auto a = TestShader("Test/EffectA", 1);
    auto b = TestShader("Test/EffectB", 1);
    auto first = effect->PrepareMaterial(a, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hideFlags, 4);
    // Compares pointers: with an unchanged shader the very same material comes back, so values set
    // on it survive repeated checks.
    EXPECT_EQ(effect->PrepareMaterial(a, first), first);
    // A changed shader yields a new material. Callers have to store the returned pointer, since
    // the one they passed in keeps its old shader.
    auto second = effect->PrepareMaterial(b, first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->shader(), a) << "the old material is left alone";
    // The lenient form follows the same reuse rule; it differs only in what happens on failure.
    EXPECT_EQ(effect->PrepareOptionalMaterial(a, first), first);
}

TEST_F(ScreenEffectBaseTest, MissingAndUnsupportedShaders) {
    auto effect = Add<ProbeEffect>();
    EXPECT_EQ(effect->PrepareOptionalMaterial(nullptr, nullptr), nullptr);
    EXPECT_TRUE(effect->enabled()) << "the lenient form leaves the effect on";
    EXPECT_TRUE(log.Contains("Missing shader in Main Camera (ProbeEffect)"));

    // A shader without passes exists but cannot draw, which makes it the unsupported case, as
    // opposed to the missing one above.
    auto empty = TestShader("Test/NoPasses", 0);
    EXPECT_EQ(effect->PrepareOptionalMaterial(empty, nullptr), nullptr);
    EXPECT_TRUE(effect->enabled());

    EXPECT_EQ(effect->PrepareMaterial(nullptr, nullptr), nullptr);
    EXPECT_FALSE(effect->enabled());
    EXPECT_TRUE(effect->Supported) << "a missing shader disables the component only";

    // The strict call above has already turned the effect off. Without this, the next check on
    // enabled() would pass whatever PrepareMaterial did.
    effect->SetEnabled(true);
    EXPECT_EQ(effect->PrepareMaterial(empty, nullptr), nullptr);
    EXPECT_FALSE(effect->enabled());
    EXPECT_FALSE(effect->Supported);
    EXPECT_TRUE(log.Contains("Test/NoPasses (Shader)"));
}

TEST_F(ScreenEffectBaseTest, ShaderNoticeDisablesOnlyForUnsupportedShaders) {
    auto effect = Add<ProbeEffect>();
    // The return value is false for a usable shader and an absent one alike, so callers must look
    // at enabled() to tell them apart.
    EXPECT_FALSE(effect->LogShaderNotice(TestShader("Test/EffectA", 1)));
    EXPECT_TRUE(effect->enabled());
    EXPECT_FALSE(effect->LogShaderNotice(nullptr));
    EXPECT_FALSE(effect->enabled()) << "an absent shader counts as unsupported";
}

TEST_F(ScreenEffectBaseTest, EdgeFrameDrawsFourQuadsPerPass) {
    auto effect = Add<ProbeEffect>();
    Material material(TestShader("Test/ThreePasses", 3));
    engine::RenderTexture* target = engine::RenderTexture::GetTemporary(1, 1);
    // DrawEdgeFrame is called directly and not through Step(), so the test opens a frame itself to
    // start with an empty draw list.
    device().BeginFrame();
    effect->DrawEdgeFrame(target, &material);
    const auto& draws = device().Current().draws;
    // Three passes of four quads each. The first draw having pass 0 and the last pass 2 fits one
    // full frame per pass.
    ASSERT_EQ(draws.size(), 12u);
    for (const auto& d : draws) {
        EXPECT_EQ(d.target, target->native()->TargetHandle(device()));
        EXPECT_FLOAT_EQ(d.screenRect.width, 1.0f) << "on a 1 x 1 target each quad covers it";
        EXPECT_FLOAT_EQ(d.screenRect.height, 1.0f);
    }
    EXPECT_EQ(draws[0].pass, 0);
    EXPECT_EQ(draws[11].pass, 2);
    // The call leaves its target bound, so code that draws afterwards must set its own.
    EXPECT_EQ(engine::RenderTexture::active(), target);
    engine::RenderTexture::ReleaseTemporary(target);

    engine::RenderTexture* wide = engine::RenderTexture::GetTemporary(100, 50);
    device().BeginFrame();
    effect->DrawEdgeFrame(wide, &material);
    const auto& framed = device().Current().draws;
    ASSERT_EQ(framed.size(), 12u);
    EXPECT_NEAR(framed[0].screenRect.width, 1.0f, 1e-3f);   // left
    EXPECT_NEAR(framed[0].screenRect.height, 50.0f, 1e-3f);
    // The frame is one pixel thick: on 100 x 50 the right strip starts at 100 - 1 = 99 and the top
    // strip at 50 - 1 = 49.
    EXPECT_NEAR(framed[1].screenRect.x, 99.0f, 1e-3f);      // right
    EXPECT_NEAR(framed[3].screenRect.y, 49.0f, 1e-3f);      // top
    engine::RenderTexture::ReleaseTemporary(wide);
}

TEST_F(ScreenEffectBaseTest, AnEffectThatCannotRunCopiesTheFrameAndSaysWhy) {
    device().SetProfile(render::CapabilityProfile::LowEnd());
    auto effect = Add<ProbeEffect>();
    effect->shader = TestShader("Test/EffectA", 1);
    effect->needHalfFloat = true;
    Step();
    EXPECT_FALSE(effect->enabled());
    EXPECT_TRUE(log.Contains("Main Camera (ProbeEffect) has been disabled", engine::Debug::Level::Warning));
    // Start's check disabled it before its first frame: the camera drew the scene straight away.
    EXPECT_EQ(effect->frames, 0);
    EXPECT_TRUE(Blits("Test/").empty());

    effect->SetEnabled(true);
    // Enabling resets Supported although the device is unchanged. The next frame checks again,
    // fails again, and this time reaches the copy.
    EXPECT_TRUE(effect->Supported) << "enabling starts afresh";
    Step();
    EXPECT_EQ(effect->frames, 1);
    auto draws = Blits();
    ASSERT_FALSE(draws.empty());
    // The last draw is the one that matters here, as Blits() without a name returns the blits of
    // all shaders in order.
    EXPECT_EQ(draws.back().shader, "Hidden/BlitCopy") << "the frame is copied, not left blank";
    EXPECT_EQ(draws.back().target, 0u);
    ExpectPoolBalanced();
}

TEST_F(ScreenEffectBaseTest, AMissingShaderFrameIsCopiedUnchanged) {
    auto effect = Add<ProbeEffect>();
    Step();  // Start disables the component for the missing shader
    EXPECT_FALSE(effect->enabled());
    // The shader is still null. Re-enabling lets one frame through to OnRenderImage, so the count
    // of 1 comes from the second Step() alone.
    effect->SetEnabled(true);
    Step();
    EXPECT_EQ(effect->frames, 1);
    auto draws = Blits();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().shader, "Hidden/BlitCopy");
    EXPECT_EQ(draws.back().target, 0u);
}

}  // namespace
