// Per-frame costs of the small behaviours over many objects and of the camera effects' draw lists
// (recording device: the CPU side of a frame, without a GPU).
#include <benchmark/benchmark.h>

#include <memory>

#include "effects/behaviours/MaterialAnimation.h"
#include "effects/behaviours/Motion.h"
#include "effects/image/AdaptiveContrastEffect.h"
#include "effects/image/HdrToneCurveEffect.h"
#include "effects/image/ImageEffectShaders.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/RecordingDevice.h"

namespace {

// One frame of N objects that each spin, bounce and flicker.
void BM_BehavioursFrame(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        auto parent = engine::GameObject::Create("box");
        auto o = engine::GameObject::Create("moving");
        o->transform()->SetParent(parent->transform(), false);
        o->AddComponent<engine::QuadRenderer>();
        o->AddComponent<ConstantRotation>();
        o->AddComponent<BoxBouncer>();
        o->AddComponent<ColorFlicker>()->Uniform = false;
    }
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine.Shutdown();
}
BENCHMARK(BM_BehavioursFrame)->Arg(100)->Arg(1000);

struct RecordingScope {
    render::RecordingDevice device{1920, 1080};
    RecordingScope() { render::SetCurrentDevice(&device); }
    ~RecordingScope() { render::SetCurrentDevice(nullptr); }
};

// The adaptive contrast on a 1920 x 1080 frame: luminance, ten reductions, adaptation and apply.
void BM_AdaptiveContrastFrame(benchmark::State& state) {
    RecordingScope scope;
    engine::Engine engine;
    image_effects::RegisterImageEffectShaders();
    auto effect = engine::GameObject::Create("camera")->AddComponent<AdaptiveContrastEffect>();
    namespace s = image_effects::shaders;
    effect->LuminanceShader = engine::Shader::Find(s::Luminance);
    effect->ReduceShader = engine::Shader::Find(s::ReduceHalf);
    effect->AdaptShader = engine::Shader::Find(s::Adapt);
    effect->ApplyShader = engine::Shader::Find(s::AdaptApply);
    auto source = engine::RenderTexture::Create(1920, 1080, 0);
    auto target = engine::RenderTexture::Create(1920, 1080, 0);
    for (auto _ : state) {
        scope.device.BeginFrame();
        effect->OnRenderImage(source.get(), target.get());
        scope.device.EndFrame();
        engine::RenderTexture::EndFramePool();
    }
    engine.Shutdown();
}
BENCHMARK(BM_AdaptiveContrastFrame);

// The user-curve tone map rebakes its 256-texel lookup every frame.
void BM_ToneCurveBake(benchmark::State& state) {
    RecordingScope scope;
    engine::Engine engine;
    auto tone = engine::GameObject::Create("camera")->AddComponent<HdrToneCurveEffect>();
    tone->Mode = static_cast<int>(ToneCurveMode::UserCurve);
    tone->AssignBuiltInShaders();
    tone->ValidateResources();
    tone->RemapCurve = engine::AnimationCurve({{0, 0, 0, 1}, {1, 0.8f, 0.5f, 0.5f}, {3, 1, 0, 0}});
    for (auto _ : state) benchmark::DoNotOptimize(tone->UpdateCurveTexture());
    engine.Shutdown();
}
BENCHMARK(BM_ToneCurveBake);

}  // namespace
