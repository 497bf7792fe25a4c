// The single-material camera effects over the recording device: start checks, what each hands its
// material and which textures and passes it draws through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/image/AccumulationBlurEffect.h"
#include "effects/image/AdaptiveContrastEffect.h"
#include "effects/image/ConeBlurEffects.h"
#include "effects/image/DepthOcclusionEffect.h"
#include "effects/image/FilmGrainEffect.h"
#include "effects/image/ImageEffectShaders.h"
#include "effects/image/SinglePassEffects.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/render/RecordingRender.h"

using engine::RenderTexture;
using engine::Shader;
using engine::Vector4;
namespace props = image_effects::props;
namespace shaders = image_effects::shaders;

namespace {

// Builds a camera that looks at one quad, over a device that records draws instead of showing
// them. Tests drive an effect in one of two ways: Step runs the whole frame with the start checks,
// while a direct OnRenderImage call isolates one effect with a chosen source and target.
class ImageEffectCameraTest : public engine::testing::EngineTest {
protected:
    ImageEffectCameraTest() {
        // Comes first because the tests look their shaders up by name through Shader::Find.
        image_effects::RegisterImageEffectShaders();
        auto object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(240);
        engine::GameObject::Create("quad")->AddComponent<engine::QuadRenderer>()->size = {100, 100};
    }
    // SharedMaterial is static and would carry over into the next test. A destructor body runs
    // before the members are destroyed, so the material is released while the recording device
    // still exists.
    ~ImageEffectCameraTest() override { ConeBlurEffect::SharedMaterial.reset(); }

    // Effects are added to the one camera object, so several calls in a test stack up on the same
    // camera.
    template <class T>
    engine::Ref<T> Add() { return camera->gameObject()->AddComponent<T>(); }
    static std::shared_ptr<Shader> Find(std::string_view name) { return Shader::Find(name); }
    // Gives a reference into the frame being recorded, so read it before EndFrame. After a full
    // Step, LastDraws is the one to ask.
    const std::vector<render::RecordedDraw>& Draws() { return render.device().Current().draws; }
    // The target sizes of the draws so far, in order.
    std::vector<std::pair<int, int>> TargetSizes() {
        std::vector<std::pair<int, int>> sizes;
        // These effects draw over their whole target, so the rectangle of a draw gives the size of
        // the image it went to.
        for (const auto& d : Draws())
            sizes.emplace_back(static_cast<int>(d.screenRect.width), static_cast<int>(d.screenRect.height));
        return sizes;
    }

    // Needs the engine owned by the base class, which is constructed earlier. Being declared ahead
    // of `camera`, it is also destroyed after it.
    render::testing::RecordingRender render{engine};
    engine::Ref<engine::Camera> camera;
};

TEST_F(ImageEffectCameraTest, StartChecksDisableWithoutSupportOrShader) {
    struct Case {
        const char* what;
        bool imageEffects;
        bool shader;
        bool enabled;
    };
    const Case cases[] = {{"supported", true, true, true}, {"no image effects", false, true, false},
                          {"no shader", true, false, false}};
    for (const Case& c : cases) {
        // Set before the effects are added, since the support check takes place when they start.
        render.device().MutableCaps().imageEffects = c.imageEffects;
        auto effect = Add<PlainShaderEffect>();
        if (c.shader) effect->EffectShader = Find(shaders::Grayscale);
        auto glow = Add<SoftGlowEffect>();
        glow->BlurShader = Find(shaders::GlowConeTap);
        glow->CompositeShader = Find(shaders::GlowCompose);
        // In the case without a shader the glow still has two of its three; lacking just the
        // downsample shader must be enough to disable it.
        if (c.shader) glow->DownsampleShader = Find(shaders::GlowDownsample);
        Step();
        EXPECT_EQ(effect->enabled(), c.enabled) << c.what;
        EXPECT_EQ(glow->enabled(), c.enabled) << c.what;
        bool drewGray = false;
        // LastDraws holds the draws of the finished frame. A disabled effect must leave no trace
        // there, which the enabled flag alone would not prove.
        for (const auto& d : render.LastDraws()) drewGray |= d.shaderName == shaders::Grayscale;
        EXPECT_EQ(drewGray, c.enabled) << c.what;
        // Both effects sit on the shared camera, so they are removed, with a step to finish it,
        // before the next case adds its own.
        engine::Object::Destroy(effect);
        engine::Object::Destroy(glow);
        Step();
    }
    EXPECT_TRUE(log.Contains("no downsample shader"));
}

TEST_F(ImageEffectCameraTest, SwirlOnAFlippedSourceMirrorsItsCentreAndAngle) {
    auto swirl = Add<SwirlEffect>();
    swirl->EffectShader = Find(shaders::Swirl);
    swirl->Center = {0.3f, 0.2f};
    auto flipped = RenderTexture::Create(64, 64, 0);
    // A source stored upside down has its y axis reversed. The centre's y of 0.2 therefore becomes
    // 1 - 0.2 = 0.8, and the 50 degree turn runs the other way, at -50 degrees or -0.8727 radians.
    flipped->SetStoredUpsideDown(true);
    auto target = RenderTexture::Create(64, 64, 0);
    swirl->OnRenderImage(flipped.get(), target.get());
    engine::Material* m = swirl->GetMaterial();
    const Vector4 v = m->GetVector(props::CenterRadius);
    EXPECT_NEAR(v.x, 0.3f, 1e-6);
    EXPECT_NEAR(v.y, 0.8f, 1e-6);
    EXPECT_NEAR(v.z, 0.3f, 1e-6);
    EXPECT_NEAR(v.w, 0.3f, 1e-6);
    EXPECT_NEAR(m->GetFloat(props::Angle), -0.8726646f, 1e-6);
    // The matrix has to agree with the negated angle, so it is compared with a turn of -50 degrees
    // about z.
    const engine::Matrix4x4 expected =
        engine::Matrix4x4::TRS({0, 0, 0}, engine::Quaternion::Euler(0, 0, -50), {1, 1, 1});
    const engine::Matrix4x4 got = m->GetMatrix(props::RotationMatrix);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got(r, c), expected(r, c), 1e-6);
    // The mirroring goes into the material and not into the component. If it were written back,
    // each flipped frame would mirror the centre again.
    EXPECT_EQ(swirl->Center, (engine::Vector2{0.3f, 0.2f})) << "the component's own values stay";
    EXPECT_EQ(swirl->Angle, 50.0f);

    struct Case {
        engine::Ref<SwirlEffect> effect;
        float radius;
    };
    auto wide = Add<WideSwirlEffect>();
    wide->EffectShader = Find(shaders::Swirl);
    auto upright = RenderTexture::Create(64, 64, 0);
    // Both kinds keep the default centre of 0.5 and angle of 50 and differ in their default
    // radius. With an upright source the values pass through unchanged, so the vector can be
    // compared exactly.
    for (const Case& c : {Case{Add<SwirlEffect>(), 0.3f}, Case{wide, 0.4f}}) {
        c.effect->EffectShader = Find(shaders::Swirl);
        c.effect->OnRenderImage(upright.get(), target.get());
        const Vector4 u = c.effect->GetMaterial()->GetVector(props::CenterRadius);
        EXPECT_EQ(u, (Vector4{0.5f, 0.5f, c.radius, c.radius}));
        EXPECT_NEAR(c.effect->GetMaterial()->GetFloat(props::Angle), 0.8726646f, 1e-6);
    }
}

TEST_F(ImageEffectCameraTest, MaterialIsRemadeAfterDisableWithoutASecondStartCheck) {
    auto effect = Add<ShaderTextureEffect>();
    effect->EffectShader = Find(shaders::TextureMultiply);
    Step();
    engine::Material* first = effect->GetMaterial();
    // A raw pointer cannot tell whether its material still exists. The weak pointer can, and it
    // does not keep the material alive. `first` must not be followed after the disable below.
    std::weak_ptr<engine::Material> watch = first->shared_from_this();
    effect->SetEnabled(false);
    EXPECT_TRUE(watch.expired()) << "disable destroys the material";
    render.device().MutableCaps().imageEffects = false;  // a second check would now disable it
    effect->SetEnabled(true);
    // The frame needs a material again, so a new one is made here. That the effect is still
    // enabled shows that the support check ran once, at the first start, and not again.
    Step();
    EXPECT_TRUE(effect->enabled());
    EXPECT_NE(effect->GetMaterial(), nullptr);
}

TEST_F(ImageEffectCameraTest, ConeBlursShareOneMaterialMadeFromTheFirstShader) {
    auto a = Add<ConeBlurEffect>();
    a->BlurShader = Find(shaders::ConeTap);
    auto b = Add<ConeBlurEffect>();
    b->BlurShader = Find(render::builtin::FourTapBlur);
    // Both blurs run in this frame, `a` first, so the shared material gets the shader of `a`. The
    // different shader of `b` is ignored, since a material already exists by then.
    Step();
    ASSERT_NE(ConeBlurEffect::SharedMaterial, nullptr);
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
    EXPECT_EQ(ConeBlurEffect::SharedMaterial->shader()->name(), shaders::ConeTap);
    b->SetEnabled(false);
    EXPECT_EQ(ConeBlurEffect::SharedMaterial, nullptr) << "disabling either destroys it for both";
    // `a` is still enabled and recreates the shared material when it next draws. Code that holds a
    // pointer from GetMaterial must therefore fetch it again after a disable.
    Step();
    EXPECT_NE(ConeBlurEffect::SharedMaterial, nullptr) << "the next frame of the other makes a new one";
}

TEST_F(ImageEffectCameraTest, ConeBlurWorksAtAQuarterOfTheSource) {
    auto blur = Add<ConeBlurEffect>();
    blur->BlurShader = Find(shaders::ConeTap);
    // The division drops the remainder: 1023 / 4 = 255.75 becomes 255, and 767 / 4 = 191.75
    // becomes 191.
    for (auto [w, h, qw, qh] : {std::tuple{1024, 768, 256, 192}, std::tuple{1023, 767, 255, 191}}) {
        auto source = RenderTexture::Create(w, h, 0);
        auto target = RenderTexture::Create(w, h, 0);
        // Starts a new record, so the sizes below belong to this one call.
        render.device().BeginFrame();
        blur->OnRenderImage(source.get(), target.get());
        const auto sizes = TargetSizes();
        ASSERT_EQ(sizes.size(), 5u) << "downsample, three passes, copy";
        // The fifth draw is left out because it goes to the full-size target.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sizes[static_cast<size_t>(i)], (std::pair{qw, qh}));
        // Each temporary image must be handed back within the call; one kept per frame would let
        // the pool grow without end.
        EXPECT_EQ(RenderTexture::TemporaryInUse(), 0u);
        render.device().EndFrame();
    }
}

// Prepared while off (the map change cover's blur, long before a cover shows): its passes are drawn
// once between throwaway images, and it stays off with its settings; without a shader nothing is drawn.
TEST_F(ImageEffectCameraTest, APreparedConeBlurDrawsItsPassesOnceOffScreenAndStaysOff) {
    auto blur = Add<ConeBlurEffect>();
    // Switched off before a step has run, so whatever is drawn later comes from Prepare and not
    // from a normal frame.
    blur->SetEnabled(false);
    blur->Prepare();
    EXPECT_TRUE(Draws().empty()) << "no shader: nothing drawn";
    blur->BlurShader = Find(shaders::ConeTap);
    render.device().BeginFrame();
    blur->Prepare();
    std::vector<std::string> shadersDrawn;
    for (const auto& d : Draws()) shadersDrawn.push_back(d.shaderName);
    EXPECT_EQ(shadersDrawn.size(), 3u) << "downsample, one pass, copy";
    // The downsample and the single blur pass use the cone shader, and the final copy uses
    // another, which makes two of the three.
    EXPECT_EQ(std::count(shadersDrawn.begin(), shadersDrawn.end(), std::string(shaders::ConeTap)), 2);
    for (const auto& d : Draws()) EXPECT_NE(d.target, 0u) << "never the screen";
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0u);
    EXPECT_FALSE(blur->enabled());
    // Prepare draws one pass although the setting is 3, and the setting must read 3 again
    // afterwards.
    EXPECT_EQ(blur->Iterations, 3);
    EXPECT_EQ(ConeBlurEffect::SharedMaterial, nullptr) << "an off blur holds no material";
    render.device().EndFrame();
}

TEST_F(ImageEffectCameraTest, SoftGlowAlphasFollowTheClampedIntensity) {
    struct Case {
        float intensity, stored, blurAlpha, compositeAlpha;
    };
    // The blur alphas fit 0.25 plus (intensity - 1) / 4 with that quotient held between 0 and 1:
    // 1.5 gives 0.25 + 0.125 = 0.375, 0.5 stays at 0.25, and 12, first cut to 10, gives 0.25 + 1 =
    // 1.25. The composite alpha is the intensity held to at most 1.
    const Case cases[] = {{1.5f, 1.5f, 0.375f, 1.0f}, {0.5f, 0.5f, 0.25f, 0.5f}, {12.0f, 10.0f, 1.25f, 1.0f}};
    auto glow = Add<SoftGlowEffect>();
    glow->BlurShader = Find(shaders::GlowConeTap);
    glow->CompositeShader = Find(shaders::GlowCompose);
    glow->DownsampleShader = Find(shaders::GlowDownsample);
    glow->Tint = {1, 0.5f, 0, 1};
    glow->Spread = 0.3f;
    auto source = RenderTexture::Create(64, 64, 0);
    auto target = RenderTexture::Create(64, 64, 0);
    for (const Case& c : cases) {
        glow->Intensity = c.intensity;
        glow->OnRenderImage(source.get(), target.get());
        // The clamped value is written back to the component, so 12 reads as 10 after the frame.
        EXPECT_FLOAT_EQ(glow->Intensity, c.stored);
        EXPECT_FLOAT_EQ(glow->GetBlurMaterial()->color().a, c.blurAlpha) << c.intensity;
        EXPECT_FLOAT_EQ(glow->GetCompositeMaterial()->color().a, c.compositeAlpha) << c.intensity;
    }
    // The tint supplies red, green and blue, but its own alpha of 1 is replaced by 0.25.
    EXPECT_EQ(glow->GetDownsampleMaterial()->color(), (engine::Color{1, 0.5f, 0, 0.25f}));
    // The spread of 0.3 set above is below the minimum and has been raised to 0.5.
    EXPECT_FLOAT_EQ(glow->Spread, 0.5f);
}

TEST_F(ImageEffectCameraTest, AdaptationRateIsFrameRateIndependentAndClamped) {
    auto effect = Add<AdaptiveContrastEffect>();
    struct Case {
        float speed, frameTime, rate;
    };
    // The values fit 1 - (1 - speed)^(30 * time), with speed and result held between 0.01 and 1.
    // At 0.02, 1/60 s gives 1 - 0.98^0.5 = 0.01005, so two such frames adapt as much as one of
    // 1/30 s, and 0.1 s gives 1 - 0.98^3 = 0.0588. A frame time of 0 would give 0 and is raised to
    // 0.01.
    const Case cases[] = {{0.02f, 1.0f / 30, 0.02f}, {0.02f, 1.0f / 60, 0.01005f}, {0.02f, 0.0f, 0.01f},
                          {0.02f, 0.1f, 0.0588f}, {1.5f, 1.0f / 60, 1.0f}, {-1.0f, 1.0f / 30, 0.01f}};
    for (const Case& c : cases) {
        effect->AdaptSpeed = c.speed;
        EXPECT_NEAR(effect->AdaptationRate(c.frameTime), c.rate, 5e-5) << c.speed << " " << c.frameTime;
    }
}

TEST_F(ImageEffectCameraTest, AdaptiveChainHalvesDownToOneTexel) {
    auto effect = Add<AdaptiveContrastEffect>();
    effect->LuminanceShader = Find(shaders::Luminance);
    effect->ReduceShader = Find(shaders::ReduceHalf);
    effect->AdaptShader = Find(shaders::Adapt);
    effect->ApplyShader = Find(shaders::AdaptApply);
    using Sizes = std::vector<std::pair<int, int>>;
    struct Case {
        int w, h;
        Sizes brightness;  // luminance image and each reduction
    };
    // Each side is halved, rounded down and kept at 1 or more, until both are 1. So 5 x 1 goes
    // through 2 x 1, a 1 x 1 source needs no reduction at all, and 135 becomes 67. In the
    // widescreen case the width and the height both arrive at 1 in the last reduction.
    const Case cases[] = {
        {5, 1, {{5, 1}, {2, 1}, {1, 1}}},
        {1, 1, {{1, 1}}},
        {1920, 1080, {{1920, 1080}, {960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}, {30, 16}, {15, 8},
                      {7, 4}, {3, 2}, {1, 1}}}};
    // Taken from the effect and not assumed to be 0; the test relies on the change from frame to
    // frame and not on the starting value.
    int index = effect->CurrentIndex;
    for (const Case& c : cases) {
        auto source = RenderTexture::Create(c.w, c.h, 0);
        auto target = RenderTexture::Create(c.w, c.h, 0);
        render.device().BeginFrame();
        effect->OnRenderImage(source.get(), target.get());
        Sizes expected = c.brightness;
        expected.emplace_back(1, 1);  // the adaptation
        expected.emplace_back(c.w, c.h);  // the frame through the apply material
        EXPECT_EQ(TargetSizes(), expected) << c.w << " x " << c.h;
        // The index alternates between the two adaptation textures, so one frame's result is still
        // there when the next is computed. It must move exactly once per rendered frame.
        EXPECT_EQ(effect->CurrentIndex, (index + 1) % 2);
        index = effect->CurrentIndex;
        EXPECT_EQ(RenderTexture::TemporaryInUse(), 0u);
        render.device().EndFrame();
    }
    // Held weakly so that the test itself does not keep the texture alive through the disable.
    std::weak_ptr<RenderTexture> old = effect->AdaptedTextures[0];
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    EXPECT_TRUE(old.expired());
    EXPECT_NE(effect->AdaptedTextures[0], nullptr) << "new textures; the index carries on";
    EXPECT_EQ(effect->CurrentIndex, index);
}

TEST_F(ImageEffectCameraTest, AccumulationHistoryFollowsTheImageSizeAndClampsPersistence) {
    auto blur = Add<AccumulationBlurEffect>();
    blur->EffectShader = Find(shaders::Accumulate);
    auto small = RenderTexture::Create(800, 600, 0);
    auto large = RenderTexture::Create(1024, 768, 0);
    auto target = RenderTexture::Create(1024, 768, 0);
    // Above the upper limit. It is cut to 0.92, and the new frame then weighs 1 - 0.92 = 0.08;
    // without a limit below 1 the history could crowd out new frames entirely.
    blur->Persistence = 0.95f;
    blur->OnRenderImage(small.get(), target.get());
    std::weak_ptr<RenderTexture> first = blur->AccumulationTexture;
    EXPECT_EQ(blur->AccumulationTexture->width(), 800);
    EXPECT_FLOAT_EQ(blur->Persistence, 0.92f);
    EXPECT_NEAR(blur->GetMaterial()->GetFloat(props::NewFrameWeight), 0.08f, 1e-6);
    // Below the lower limit. It counts as 0, so the new frame gets the full weight of 1 and
    // nothing of the history shows.
    blur->Persistence = -1;
    // Adds two of the five draws counted below: the history is shrunk to a quarter, 1024 / 4 by
    // 768 / 4 or 256 x 192, and stretched back.
    blur->SmoothHistory = true;
    render.device().BeginFrame();
    // The larger source does not fit the 800 x 600 history, so the history is made anew and first
    // filled with a copy of the current frame. That copy accounts for the first draw.
    blur->OnRenderImage(large.get(), target.get());
    EXPECT_TRUE(first.expired()) << "the old history is discarded";
    EXPECT_EQ(blur->AccumulationTexture->width(), 1024);
    EXPECT_EQ(blur->AccumulationTexture->height(), 768);
    EXPECT_FLOAT_EQ(blur->GetMaterial()->GetFloat(props::NewFrameWeight), 1.0f);
    const auto sizes = TargetSizes();
    ASSERT_EQ(sizes.size(), 5u) << "copy into the new history, quarter and back, blend, show";
    EXPECT_EQ(sizes[1], (std::pair{256, 192}));
    render.device().EndFrame();
}

TEST_F(ImageEffectCameraTest, FilmGrainVectorsScaleThePatternsToTheScreen) {
    engine::Screen::SetResolution(1024, 768);
    auto grain = Add<FilmGrainEffect>();
    grain->MonoShader = Find(shaders::GrainMono);
    grain->ColorShader = Find(shaders::GrainColor);
    grain->GrainTexture = engine::Texture2D::Create(256, 256);
    grain->ScratchTexture = engine::Texture2D::Create(512, 256);
    grain->ScratchRate = 0;
    auto source = RenderTexture::Create(64, 64, 0);
    auto target = RenderTexture::Create(64, 64, 0);
    // The grain scale is the screen size over the texture size times the pixel size: 1024 / (256 *
    // 2) = 2 and 768 / (256 * 2) = 1.5. At pixel size 1 both values double.
    for (auto [pixel, x, y] : {std::tuple{2.0f, 2.0f, 1.5f}, std::tuple{1.0f, 4.0f, 3.0f}}) {
        grain->GrainPixelSize = pixel;
        grain->OnRenderImage(source.get(), target.get());
        const Vector4 g = grain->GetMaterial()->GetVector(props::GrainOffsetScale);
        EXPECT_FLOAT_EQ(g.z, x);
        EXPECT_FLOAT_EQ(g.w, y);
        EXPECT_TRUE(g.x >= 0 && g.x <= 1 && g.y >= 0 && g.y <= 1);
        // The scratch scale leaves the grain pixel size out: 1024 / 512 = 2 and 768 / 256 = 3 in
        // both rounds.
        const Vector4 s = grain->GetMaterial()->GetVector(props::ScratchOffsetScale);
        EXPECT_FLOAT_EQ(s.z, 2.0f);
        EXPECT_FLOAT_EQ(s.w, 3.0f);
    }
    // The rate of 0 set above was raised to the minimum of 1 while rendering.
    EXPECT_FLOAT_EQ(grain->ScratchRate, 1.0f);
    EXPECT_LE(grain->ScratchTimeLeft, 2.0f);
    // The limits are deliberately the wrong way round. The drawn strength must still lie between
    // them.
    grain->GrainStrengthLow = 0.4f;
    grain->GrainStrengthHigh = 0.2f;
    grain->OnRenderImage(source.get(), target.get());
    const float strength = grain->GetMaterial()->GetVector(props::Strength).x;
    EXPECT_TRUE(strength >= 0.2f && strength <= 0.4f) << strength;

    grain->Monochrome = false;
    // The choice of shader follows Monochrome on each frame, so GetMaterial must be asked again
    // after the switch.
    grain->OnRenderImage(source.get(), target.get());
    EXPECT_EQ(grain->GetMaterial()->shader()->name(), shaders::GrainColor);

    // One missing texture is enough to skip the whole effect, although the grain texture is still
    // set.
    grain->ScratchTexture.reset();
    render.device().BeginFrame();
    grain->OnRenderImage(source.get(), target.get());
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].shaderName, render::builtin::BlitCopy) << "a missing pattern copies the frame";
    render.device().EndFrame();
}

TEST_F(ImageEffectCameraTest, DepthOcclusionNeedsFivePassesAndSizesItsImages) {
    // A copy of the description, so that removing a pass leaves the registered shader whole for
    // `good` and the other tests.
    render::ShaderDesc four = *render::ShaderLibrary::Instance().Find(shaders::Occlusion);
    four.name = "Test/FourPassOcclusion";
    four.passes.pop_back();
    auto weak = Add<DepthOcclusionEffect>();
    weak->OcclusionShader = Shader::Register(four);
    auto good = Add<DepthOcclusionEffect>();
    good->OcclusionShader = Find(shaders::Occlusion);
    // This value and the next two lie outside their ranges; the first frame brings them to 4, 1
    // and 1.
    good->BlurWidth = 7;
    good->Radius = 2;
    good->Downscale = 0;
    Step();
    EXPECT_FALSE(weak->enabled());
    EXPECT_FALSE(weak->Supported);
    EXPECT_TRUE(good->enabled());
    // Masked because the camera may carry other depth flags as well; the effect has to add its
    // own.
    EXPECT_EQ(camera->depthTextureMode() & engine::DepthTextureDepthNormals, engine::DepthTextureDepthNormals);
    EXPECT_EQ(good->BlurWidth, 4);
    EXPECT_EQ(good->Downscale, 1);
    EXPECT_FLOAT_EQ(good->Radius, 1.0f);

    // Half of 60 degrees and a far plane at 1000 give a far corner height of 1000 * tan(30) =
    // 577.35. The width is that times the aspect.
    camera->SetFieldOfView(60);
    camera->SetFarClipPlane(1000);
    // Halves the occlusion image to 640 x 360. The limits were applied in the step above, and
    // these new values lie within them.
    good->Downscale = 2;
    good->BlurWidth = 2;
    good->NoiseTexture = engine::Texture2D::Create(64, 64);
    auto source = RenderTexture::Create(1280, 720, 0);
    auto target = RenderTexture::Create(1280, 720, 0);
    render.device().BeginFrame();
    good->OnRenderImage(source.get(), target.get());
    auto sizes = TargetSizes();
    // Occlusion, two blur draws and the composite. The first blur already goes to a full-size
    // image, so the small size is used for the occlusion alone.
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0], (std::pair{640, 360}));
    EXPECT_EQ(sizes[1], (std::pair{1280, 720}));
    EXPECT_EQ(Draws()[0].pass, 1);
    EXPECT_EQ(Draws()[1].pass, 3);
    EXPECT_EQ(Draws()[3].pass, 4);
    engine::Material* m = good->OcclusionMaterial.get();
    // The noise repeats across the reduced image: 640 / 64 = 10 times across and 360 / 64 = 5.625
    // times down.
    EXPECT_EQ(m->GetVector(props::NoiseScale), (Vector4{10, 5.625f, 0, 0}));
    const Vector4 corner = m->GetVector(props::FarCorner);
    EXPECT_NEAR(corner.y, 577.35f, 0.01f);
    EXPECT_NEAR(corner.x, 577.35f * camera->aspect(), 0.05f);
    const Vector4 offset = m->GetVector(props::BlurOffset);
    // The material still holds the offset of the last blur draw, the vertical one. It is the blur
    // width over the full height, 2 / 720, and not over the reduced 360.
    EXPECT_NEAR(offset.y, 2.0f / 720, 1e-7);
    render.device().EndFrame();

    good->BlurWidth = 0;
    // Without a noise texture its size counts as 1 x 1, so the scale becomes the size of the
    // occlusion image, 640 x 360.
    good->NoiseTexture.reset();
    render.device().BeginFrame();
    good->OnRenderImage(source.get(), target.get());
    EXPECT_EQ(Draws().size(), 2u) << "occlusion and composite, no blur";
    // `m` is still valid because the effect stayed enabled between the two frames and kept its
    // material.
    EXPECT_EQ(m->GetVector(props::NoiseScale), (Vector4{640, 360, 0, 0}));
    render.device().EndFrame();

    // Unsupported at a frame: the frame is copied through before the effect switches off.
    good->Supported = false;
    render.device().BeginFrame();
    good->OnRenderImage(source.get(), target.get());
    // The copy matters because the target would otherwise receive nothing in the frame in which
    // the effect gives up.
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].shaderName, render::builtin::BlitCopy);
    EXPECT_FALSE(good->enabled());
    render.device().EndFrame();
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0u);
}

TEST_F(ImageEffectCameraTest, DepthOcclusionQualityWithoutItsPassCopiesTheFrame) {
    auto effect = Add<DepthOcclusionEffect>();
    effect->OcclusionShader = Find(shaders::Occlusion);
    // Runs the start checks first, so the copies below can be put down to the quality value and
    // not to a missing setup.
    Step();
    ASSERT_TRUE(effect->enabled());
    auto source = RenderTexture::Create(320, 200, 0);
    auto target = RenderTexture::Create(320, 200, 0);
    // Passes 3 and 4 exist in the shader but are the blur and the composite, so checking against
    // the number of passes would not be enough to refuse them. The -1 covers the lower side.
    for (int quality : {3, 4, -1}) {
        effect->Quality = static_cast<DepthOcclusionQuality>(quality);
        render.device().BeginFrame();
        effect->OnRenderImage(source.get(), target.get());
        ASSERT_EQ(Draws().size(), 1u) << "quality " << quality;
        EXPECT_EQ(Draws()[0].shaderName, render::builtin::BlitCopy) << "quality " << quality;
        render.device().EndFrame();
    }
    EXPECT_TRUE(effect->enabled()) << "a bad setting leaves the effect on";
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0u);
}

TEST_F(ImageEffectCameraTest, OwnMaterialsAndTexturesAreHiddenNotSavedNotEditable) {
    auto single = Add<ShaderTextureEffect>();
    single->EffectShader = Find(shaders::TextureMultiply);
    auto glow = Add<SoftGlowEffect>();
    glow->BlurShader = Find(shaders::GlowConeTap);
    glow->CompositeShader = Find(shaders::GlowCompose);
    glow->DownsampleShader = Find(shaders::GlowDownsample);
    auto cone = Add<ConeBlurEffect>();
    cone->BlurShader = Find(shaders::ConeTap);
    auto occlusion = Add<DepthOcclusionEffect>();
    occlusion->OcclusionShader = Find(shaders::Occlusion);
    auto adaptive = Add<AdaptiveContrastEffect>();  // its textures come with the enable
    // Read before the step because this effect is given no shaders here, so the reading does not
    // depend on what its start check does. A value of -1 stands for a missing texture and fails
    // the comparison without following a null pointer.
    const int adaptationFlags = adaptive->AdaptedTextures[0] ? adaptive->AdaptedTextures[0]->hideFlags : -1;
    auto accumulation = Add<AccumulationBlurEffect>();
    accumulation->EffectShader = Find(shaders::Accumulate);
    auto source = RenderTexture::Create(64, 32, 0);
    auto target = RenderTexture::Create(64, 32, 0);
    // Rendered directly, since the accumulation history is created by the first image that passes
    // through.
    accumulation->OnRenderImage(source.get(), target.get());
    // One whole frame lets the other effects start and create their materials, which the table
    // below then reads.
    Step();
    struct Case {
        const char* what;
        int flags;
        int expected;
    };
    // The shared cone blur material is the exception with 4; the objects owned by a single effect
    // carry 13, which is 8 + 4 + 1 and so includes that same bit.
    const Case cases[] = {
        {"single-pass material", single->GetMaterial()->hideFlags, 13},
        {"soft glow composite", glow->GetCompositeMaterial()->hideFlags, 13},
        {"soft glow blur", glow->GetBlurMaterial()->hideFlags, 13},
        {"soft glow downsample", glow->GetDownsampleMaterial()->hideFlags, 13},
        {"occlusion material", occlusion->OcclusionMaterial ? occlusion->OcclusionMaterial->hideFlags : -1, 13},
        {"adaptation texture", adaptationFlags, 13},
        {"accumulation history", accumulation->AccumulationTexture ? accumulation->AccumulationTexture->hideFlags : -1, 13},
        {"shared cone blur material", cone->GetMaterial()->hideFlags, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.flags, c.expected) << c.what;
}

}  // namespace
