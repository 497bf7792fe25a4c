#include <benchmark/benchmark.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tween/TweenEngine.h"

namespace {

// One frame of the engine with this many move tweens running (eased, world space).
void BM_StepRunningMoveTweens(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto object = engine::GameObject::Create("mover");
        TweenEngine::MoveTo(object, TweenEngine::BuildArgs({"position", Vector3(static_cast<float>(i), 10, 0),
                                                            "duration", 1.0e6f, "easing", "QuadInOut"}));
    }
    engine.Step(1.0 / 60.0);  // starts them all
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(TweenEngine::CountAll());
    TweenEngine::Running().clear();
}
BENCHMARK(BM_StepRunningMoveTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same frame without tweens: the engine's own share of the cost above.
void BM_StepIdleObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle");
    engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_StepIdleObjects)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
