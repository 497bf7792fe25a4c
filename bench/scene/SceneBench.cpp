// One frame of the map scene with 500 actors walking: each actor's tick (movement and animation step)
// and its redraw (the body's frames put on its parts), then the engine's frame, rendered on the
// recording device and on the software rasteriser (SDL_VIDEODRIVER=offscreen where there is no GPU).
// The figure that matters is the CPU time of the main thread per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/Texture.h"
#include "scene/ActorObject.h"
#include "scene/ScenePrefabs.h"
#include "scene/SheetCollections.h"
#include "tests/scene/CodeSheets.h"
#include "tests/scene/WalkingActors.h"
#include "tests/support/render/GlTestDevice.h"

namespace {

constexpr int ActorCount = 500;

render::GlDevice* GlDevice() {
    static std::unique_ptr<render::GlDevice> device = [] {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return render::testing::OpenOffscreenDevice();
    }();
    return device.get();
}

// 500 actors on a 25 x 20 block of cells, each walking right and back, drawn by a map camera.
void RunFrames(benchmark::State& state) {
    engine::Engine engine;
    engine::Screen::SetResolution(800, 480);
    engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
    scene_prefabs::Register();
    WorldState::SheetCache = std::make_shared<FrameSheetCache>();
    WorldState::Registry = std::make_shared<EntityRegistry>();
    for (int action : {0, 1, 10}) {
        scenetest::AddCodeSheet(*WorldState::SheetCache, "1/1001/" + std::to_string(action), {3, 3, 3, 3}, 24, -8, 24, 48);
    }
    auto root = engine::GameObject::Create("World");
    const float scale = 1.0f / 480.0f;
    root->transform()->SetLocalScale({scale, scale, scale});
    auto camera = engine::GameObject::Create("MapCamera");
    camera->transform()->SetParent(root->transform(), false);
    camera->transform()->SetLocalPosition({600, -320, -1000});
    // Zoomed out far enough that all 500 are in view.
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(0.75f);

    std::vector<engine::Ref<ActorObject>> actors = scenetest::PlaceWalkingActors(ActorCount, root->transform());
    engine.Step(1.0 / 30);
    int32_t now = 1000;
    for (auto _ : state) {
        now += 40;
        scenetest::StepWalkingActors(actors, now);
        engine.Step(1.0 / 25);
    }
    state.counters["actors"] = ActorCount;
    state.counters["quads"] = engine::RenderSystem::LastFrameStats().quads;
    actors.clear();
    engine.Shutdown();
    WorldState::SheetCache.reset();
    WorldState::Registry.reset();
}

void BM_SceneFrame500ActorsRecording(benchmark::State& state) {
    render::RecordingDevice device;
    render::SetCurrentDevice(&device);
    auto screen = std::make_shared<render::Texture>(
        render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
    engine::RenderSystem::SetScreenTarget(screen);
    RunFrames(state);
    engine::RenderSystem::SetScreenTarget(nullptr);
    render::SetCurrentDevice(nullptr);
}
BENCHMARK(BM_SceneFrame500ActorsRecording)->Unit(benchmark::kMillisecond);

void BM_SceneFrame500ActorsSoftwareRasteriser(benchmark::State& state) {
    render::GlDevice* device = GlDevice();
    if (!device) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    render::SetCurrentDevice(device);
    auto screen = std::make_shared<render::Texture>(
        render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
    engine::RenderSystem::SetScreenTarget(screen);
    RunFrames(state);
    engine::RenderSystem::SetScreenTarget(nullptr);
    render::SetCurrentDevice(nullptr);
}
BENCHMARK(BM_SceneFrame500ActorsSoftwareRasteriser)->Unit(benchmark::kMillisecond);

}  // namespace
