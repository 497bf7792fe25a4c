// One frame of the map scene with 300 actors walking and 200 effect actions running: 100 effects on
// actors (stepped by their ticks, shown at their position updates) and 100 cell effects on pooled
// effect objects (advanced by their drivers), then the engine's frame, on the recording device and on
// the software rasteriser. The effects loop, so the count stays the same over the run. The figure is
// the main thread's CPU time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/GameGlobals.h"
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
#include "scene/EntityActions.h"
#include "scene/SceneController.h"
#include "scene/ScenePrefabs.h"
#include "scene/SheetCollections.h"
#include "tests/scene/CodeSheets.h"
#include "tests/scene/WalkingActors.h"
#include "tests/support/render/GlTestDevice.h"

namespace {

// Both effect counts together stay below this number, so the source ids handed out below (1 to
// 200) each name a different actor.
constexpr int ActorCount = 300;
constexpr int ActorEffects = 100;
constexpr int CellEffects = 100;

// The caller makes a device current first; this function unsets it again before it returns, so
// every call needs the device set anew.
void RunFrames(benchmark::State& state) {
    auto screen = std::make_shared<render::Texture>(
        render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
    engine::RenderSystem::SetScreenTarget(screen);
    {
        // The engine and the objects made in this inner scope are gone before the screen target
        // and the device are unset at the end.
        engine::Engine engine;
        engine::Screen::SetResolution(800, 480);
        engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        scene_prefabs::Register();
        SceneController::EffectPrefab = scene_prefabs::Load(scene_prefabs::EffectPath);
        WorldState::SheetCache = std::make_shared<FrameSheetCache>();
        WorldState::Registry = std::make_shared<EntityRegistry>();
        WorldState::ActionQueue = std::make_shared<EntityActionQueue>();
        for (int action : {0, 1, 10}) {
            scenetest::AddCodeSheet(*WorldState::SheetCache, "1/1001/" + std::to_string(action), {3, 3, 3, 3}, 24, -8, 24, 48);
        }
        // These two kinds must match the ones requested further down, so that both find a sheet in
        // the cache.
        for (const std::string& name : {FrameAction::SheetName(103, 1), FrameAction::SheetName(507, 1)}) {
            scenetest::AddCodeSheet(*WorldState::SheetCache, name, std::vector<int32_t>(8, 1), 24, 16, 16, 16);
        }
        auto root = engine::GameObject::Create("World");
        GameGlobals::WorldRoot = root;
        root->transform()->SetLocalScale({1.0f / 480, 1.0f / 480, 1.0f / 480});
        auto camera = engine::GameObject::Create("MapCamera");
        camera->transform()->SetParent(root->transform(), false);
        // Under the root's scale of 1/480 this puts the camera at about (1.25, -0.67, -2.08) in
        // the world.
        camera->transform()->SetLocalPosition({600, -320, -1000});
        camera->AddComponent<engine::Camera>()->SetOrthographicSize(0.75f);

        std::vector<engine::Ref<ActorObject>> actors = scenetest::PlaceWalkingActors(ActorCount, root->transform());
        std::vector<std::shared_ptr<FrameAction>> effects;
        std::vector<engine::Ref<EffectObjectDriver>> drivers;
        for (int i = 0; i < ActorEffects + CellEffects; ++i) {
            EffectRequest request;
            // The first 100 requests are of kind 103, the next 100 of kind 507.
            request.Kind = i < ActorEffects ? 103 : 507;
            request.SourceId = static_cast<uint32_t>(i % ActorCount + 1);
            // Cells fill rows of 25: request 130 gets cell (5, 5), and the 507 requests take up
            // rows 4 to 7.
            request.CellX = i % 25;
            request.CellY = i / 25;
            // Both kinds have to produce a FrameAction, because the result of the cast is used at
            // once.
            auto action = std::dynamic_pointer_cast<FrameAction>(EntityActionFactory::Create(request));
            action->LoopForever = true;
            WorldState::ActionQueue->Add(action);
            if (auto cell = std::dynamic_pointer_cast<CellEffect>(action)) drivers.push_back(cell->Driver);
            effects.push_back(action);
        }
        // One untimed step, so that the work of the first frame stays out of the measurement.
        engine.Step(1.0 / 30);
        int32_t now = 1000;
        for (auto _ : state) {
            // Counted in milliseconds, 40 agrees with the 1/25 second the engine is stepped by.
            now += 40;
            scenetest::StepWalkingActors(actors, now);
            // The drivers advance before the engine's step, so the frame it renders already shows
            // their new state.
            for (const auto& driver : drivers) driver->Advance();
            engine.Step(1.0 / 25);
        }
        // Counted before the effects are released; 200 means that none ended during the run.
        size_t running = 0;
        for (const auto& e : effects) running += e->Running ? 1 : 0;
        state.counters["actors"] = ActorCount;
        state.counters["effects"] = static_cast<double>(running);
        state.counters["quads"] = engine::RenderSystem::LastFrameStats().quads;
        // Effects are released while the queue, the actors and the engine still exist.
        for (const auto& e : effects) e->Release();
        effects.clear();
        WorldState::ActionQueue.reset();
        actors.clear();
        engine.Shutdown();
        // The pool, the prefab and the caches are static and outlive the engine, so they are
        // emptied here; otherwise the next benchmark would start with objects of an engine already
        // shut down.
        SceneController::EffectPool.clear();
        SceneController::EffectPrefab.reset();
        WorldState::SheetCache.reset();
        WorldState::Registry.reset();
    }
    engine::RenderSystem::SetScreenTarget(nullptr);
    // The recording device is a local of the caller, so the global pointer to it must not remain
    // set.
    render::SetCurrentDevice(nullptr);
}

void BM_Frame300ActorsAnd200EffectActions(benchmark::State& state) {
    render::RecordingDevice device;
    render::SetCurrentDevice(&device);
    RunFrames(state);
}
BENCHMARK(BM_Frame300ActorsAnd200EffectActions)->Unit(benchmark::kMillisecond);

void BM_Frame300ActorsAnd200EffectActionsSoftwareRasteriser(benchmark::State& state) {
    // Opened once and kept, since the benchmark library may call this function several times while
    // it settles on an iteration count.
    static std::unique_ptr<render::GlDevice> device = [] {
        // Set before the device is opened, as SDL reads the variable when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // kept when set
        return render::testing::OpenOffscreenDevice();
    }();
    // Leaves before any device is made current, so there is nothing to undo.
    if (!device) return state.SkipWithError("no OpenGL ES 3 context");
    render::SetCurrentDevice(device.get());
    RunFrames(state);
}
BENCHMARK(BM_Frame300ActorsAnd200EffectActionsSoftwareRasteriser)->Unit(benchmark::kMillisecond);

}  // namespace
