// The interface manager's hot paths: a burst of queued envelopes drained in one frame, a local event
// through the dispatch, and building and cloning a window from its layout.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/LayoutArt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/InterfaceLayouts.h"
#include "ui/MainUiManager.h"

namespace {

using benchsupport::Layout;
using benchsupport::UseArt;

// A manager that never wakes: its wake would store the scale and zoom preferences of this machine.
engine::Ref<MainUiManager> SleepingManager() {
    auto object = engine::GameObject::Create("Ui");
    object->SetActive(false);
    return object->AddComponent<MainUiManager>();
}

// A burst of 1000 envelopes of a kind the interface leaves alone, drained in one call.
void BM_DrainBurst(benchmark::State& state) {
    engine::Engine engine;
    auto manager = SleepingManager();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) manager->EnqueueMessage(std::make_shared<MessageEnvelope>(0x0300, EnvelopeData{}));
        manager->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrainBurst);

// A local event that selects no window (the kind search and the partner search run in full).
void BM_LocalEventWithoutAction(benchmark::State& state) {
    engine::Engine engine;
    auto manager = SleepingManager();
    auto envelope = std::make_shared<MessageEnvelope>(0x3506, EnvelopeData{});
    for (auto _ : state) manager->OnMessage(envelope);
}
BENCHMARK(BM_LocalEventWithoutAction);

void BM_BuildLayout(benchmark::State& state) {
    engine::Engine engine;
    RegisterInterfaceLayouts();
    UseArt();
    auto layout = UILayout::Parse(Layout("SpinnerOverlay"), "SpinnerOverlay.json");
    for (auto _ : state) {
        auto root = layout->Build();
        engine::Object::DestroyImmediate(root);
        engine.Step(0);
    }
}
BENCHMARK(BM_BuildLayout);

void BM_CloneLiveWindow(benchmark::State& state) {
    engine::Engine engine;
    RegisterInterfaceLayouts();
    UseArt();
    auto root = UILayout::Parse(Layout("SpinnerOverlay"), "SpinnerOverlay.json")->Build();
    for (auto _ : state) {
        auto clone = UILayoutClone(*root);
        engine::Object::DestroyImmediate(clone);
        engine.Step(0);
    }
}
BENCHMARK(BM_CloneLiveWindow);

}  // namespace
