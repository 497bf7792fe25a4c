// Frame time of each screen effect at 800 x 480 on the software rasteriser (SDL_VIDEODRIVER=offscreen
// where there is no GPU): the test scene of the effect suites drawn through the effect, read back to
// wait for the frame. The "None" case is the scene without any effect.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "effects/common/ScreenMeshCache.h"
#include "effects/screen/AntialiasModesEffect.h"
#include "effects/screen/ApertureDepthOfFieldEffect.h"
#include "effects/screen/BloomFlareEffect.h"
#include "effects/screen/BloomLensEffect.h"
#include "effects/screen/CurveColorEffect.h"
#include "effects/screen/DepthBlurCompositeEffect.h"
#include "effects/screen/DepthOfFieldEffect.h"
#include "effects/screen/EdgeDetectionEffect.h"
#include "effects/screen/FastBlurEffect.h"
#include "effects/screen/HeightFogEffect.h"
#include "effects/screen/LensDistortionEffect.h"
#include "effects/screen/LookupColorEffect.h"
#include "effects/screen/MotionBlurEffect.h"
#include "effects/screen/NoiseGrainEffect.h"
#include "effects/screen/QuarterBlurCompositeEffect.h"
#include "effects/screen/QuickBloomEffect.h"
#include "effects/screen/ScreenOcclusionEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlTestDevice.h"

namespace {

// Both the render target and the camera use this size. RunFrames sets the orthographic half-height
// to kHeight / 2 = 240, so the view is 480 world units high on 480 pixels, and panel sizes and
// positions can be read as pixels.
constexpr int kWidth = 800, kHeight = 480;

// What these measure is drawing the effects: every frame is drawn, also one that repeats the last.
render::GlDevice* Device() {
    // The device is shared between the benchmarks and may be null, so the setting is applied again
    // on each call and RunFrames has to test the result.
    render::GlDevice* device = render::testing::SharedOffscreenDevice();
    if (device) device->SetKeepUnchangedFrames(false);
    return device;
}

// Adds one flat coloured quad to the scene, centred on the given point. The z of that point
// matters as much as x and y, because it gives the depth effects their different distances. Call
// it while the engine of RunFrames is alive.
void Panel(engine::Vector3 at, engine::Vector2 size, engine::Color color) {
    auto object = engine::GameObject::Create("panel");
    object->transform()->SetPosition(at);
    auto quad = object->AddComponent<engine::QuadRenderer>();
    quad->size = size;
    quad->color = color;
}

// Runs frames of the test scene with the effect that add() puts on the camera.
void RunFrames(benchmark::State& state, const std::function<void(engine::GameObject&)>& add) {
    render::GlDevice* device = Device();
    if (!device) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed to keep the null device from being used below.
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    auto screen = std::make_shared<render::Texture>(
        render::Texture::MakeTarget(kWidth, kHeight, render::RenderTextureFormat::Default, 24));
    // The target is static state of RenderSystem, not of the engine, so it is set before the
    // engine exists and has to be cleared by hand at the end.
    engine::RenderSystem::SetScreenTarget(screen);
    {
        // The inner block ends the engine's lifetime before the shared mesh cache and the screen
        // target are released below.
        engine::Engine engine;
        // This hook ties drawing to Step: the measured loop makes no render call of its own.
        engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        auto cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        auto camera = cameraObject->AddComponent<engine::Camera>();
        // The far plane reaches from z = -10 to z = 90, which takes in the backdrop at z = 80.
        camera->SetOrthographicSize(kHeight / 2.0f);
        camera->SetFarClipPlane(100);
        // The backdrop is as large as the view, and the other panels stand in front of it. From
        // the camera at z = -10 the distances are 90 for the backdrop, then 20, 50 and 80 from
        // left to right, and 10 for the small white square.
        Panel({0, 0, 80}, {kWidth, kHeight}, {0.25f, 0.25f, 0.3f, 1});
        Panel({-240, 0, 10}, {200, 320}, {0.8f, 0.2f, 0.2f, 1});
        Panel({0, 0, 40}, {200, 320}, {0.2f, 0.7f, 0.25f, 1});
        Panel({240, 0, 70}, {200, 320}, {0.2f, 0.3f, 0.85f, 1});
        Panel({0, 180, 0}, {40, 40}, {1, 1, 1, 1});
        // An empty function means the plain scene. The effect is added before the first Step, so
        // that its start-up work falls into that untimed frame and not into the measured ones.
        if (add) add(*cameraObject);
        engine.Step(1.0 / 30);  // Start, programs built
        std::vector<render::Color32> one;
        for (auto _ : state) {
            cameraObject->transform()->SetPosition({static_cast<float>(state.iterations() % 8), 0, -10});
            engine.Step(1.0 / 30);
            // Reading a single pixel is enough to wait for the drawing while little data is
            // copied. The vector is declared outside the loop so that its storage can be reused.
            device->ReadPixels(screen->TargetHandle(*device), {0, 0, 1, 1}, one);
        }
        engine.Shutdown();
    }
    // Cached quad meshes are static and outlive the engine, so they are dropped once no effect is
    // left to draw with them. The next benchmark then starts with an empty cache.
    ScreenQuadMeshCache::Cleanup();
    engine::RenderSystem::SetScreenTarget(nullptr);
}

// Builds the function that RunFrames calls with the camera object. The setup is captured by value
// because the parameter of With is gone by the time the function runs. It is applied after the
// built-in shaders are assigned, so it has the last word on the effect's fields.
template <class Effect>
std::function<void(engine::GameObject&)> With(std::function<void(Effect&)> setup = nullptr) {
    return [setup](engine::GameObject& object) {
        auto effect = object.AddComponent<Effect>();
        effect->AssignBuiltInShaders();
        if (setup) setup(*effect);
    };
}

void BM_None(benchmark::State& s) { RunFrames(s, nullptr); }
void BM_MotionBlur(benchmark::State& s) { RunFrames(s, With<MotionBlurEffect>()); }
void BM_BloomFlare(benchmark::State& s) { RunFrames(s, With<BloomFlareEffect>()); }
// The camera draws into half-float targets and the bloom takes its additive half-float path.
void BM_BloomFlareHdr(benchmark::State& s) {
    RunFrames(s, [](engine::GameObject& object) {
        // The camera is already on the object, since RunFrames adds it before calling this
        // function. HDR is switched on before the effect is added and before the first frame is
        // drawn.
        object.GetComponent<engine::Camera>()->SetHdr(true);
        With<BloomFlareEffect>()(object);
    });
}
void BM_BloomFlareStreaks(benchmark::State& s) {
    // The single changed field is the difference from BM_BloomFlare, so the two results can be
    // compared directly.
    RunFrames(s, With<BloomFlareEffect>([](BloomFlareEffect& e) { e.FlareIntensity = 1; }));
}
void BM_BloomLens(benchmark::State& s) {
    RunFrames(s, With<BloomLensEffect>([](BloomLensEffect& e) { e.FlaresOn = true; }));
}
void BM_Occlusion(benchmark::State& s) { RunFrames(s, With<ScreenOcclusionEffect>()); }
void BM_CurveColor(benchmark::State& s) {
    RunFrames(s, With<CurveColorEffect>([](CurveColorEffect& e) {
        e.RedCurve = e.GreenCurve = e.BlueCurve = ResponseCurve::Linear(0, 1);
    }));
}
void BM_LookupColor(benchmark::State& s) { RunFrames(s, With<LookupColorEffect>()); }
void BM_FastBlur(benchmark::State& s) { RunFrames(s, With<FastBlurEffect>()); }
void BM_Antialias(benchmark::State& s) { RunFrames(s, With<AntialiasModesEffect>()); }
void BM_DepthOfField(benchmark::State& s) { RunFrames(s, With<DepthOfFieldEffect>()); }
void BM_DepthOfFieldBokeh(benchmark::State& s) {
    RunFrames(s, With<DepthOfFieldEffect>([](DepthOfFieldEffect& e) { e.BokehEnabled = true; }));
}
void BM_ApertureDepthOfField(benchmark::State& s) { RunFrames(s, With<ApertureDepthOfFieldEffect>()); }
// Without compute: the spawn blit and one sprite a cell of the small colour image.
void BM_AperturePointBokeh(benchmark::State& s) {
    RunFrames(s, With<ApertureDepthOfFieldEffect>([](ApertureDepthOfFieldEffect& e) {
        e.BlurKind = ApertureBlurKind::PointBokeh;
        // 90 is the distance from the camera at z = -10 to the backdrop at z = 80; the other
        // panels are all nearer.
        e.FocusDistance = 90;
    }));
}
void BM_NoiseGrain(benchmark::State& s) {
    // The tile is made in the setup, before the first Step, so its cost is not part of the
    // measured frames.
    RunFrames(s, With<NoiseGrainEffect>([](NoiseGrainEffect& e) { e.NoiseTexture = NoiseGrainEffect::MakeNoiseTile(64, 5); }));
}
void BM_HeightFog(benchmark::State& s) { RunFrames(s, With<HeightFogEffect>()); }
void BM_QuickBloom(benchmark::State& s) { RunFrames(s, With<QuickBloomEffect>()); }
void BM_QuarterBlurComposite(benchmark::State& s) { RunFrames(s, With<QuarterBlurCompositeEffect>()); }
void BM_DepthBlurComposite(benchmark::State& s) { RunFrames(s, With<DepthBlurCompositeEffect>()); }
void BM_EdgeDetection(benchmark::State& s) { RunFrames(s, With<EdgeDetectionEffect>()); }
void BM_LensDistortion(benchmark::State& s) { RunFrames(s, With<LensDistortionEffect>()); }

}  // namespace

// A benchmark runs only if it is registered here, so a new effect needs both a function above and
// a line in this list. The plain scene comes first as the baseline to subtract from the others.
BENCHMARK(BM_None)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MotionBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BloomFlare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BloomFlareHdr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BloomFlareStreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BloomLens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Occlusion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Antialias)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthOfField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthOfFieldBokeh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApertureDepthOfField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AperturePointBokeh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoiseGrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeightFog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickBloom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuarterBlurComposite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthBlurComposite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeDetection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LensDistortion)->Unit(benchmark::kMillisecond);
