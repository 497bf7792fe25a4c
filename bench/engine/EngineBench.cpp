#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace {

using namespace engine;

struct Counter : MonoBehaviour {
    int frames = 0;
    void Update() override { ++frames; }
};

// The frame with 10,000 active behaviours, each with an Update.
void BM_Frame10kUpdates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Counter>();
    engine.Step(1.0 / 60.0);  // Start
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kUpdates)->Unit(benchmark::kMicrosecond);

struct Envelope {
    int kind = 0;
};

template <int N>
struct Handler : MonoBehaviour {
    static void DescribeMessages(MessageTable& table) {
        table.Add("OnLocalEvent", &Handler::OnLocalEvent);
        table.Add("Refresh", &Handler::Refresh);
        table.Add("Close", &Handler::Close);
    }
    void OnLocalEvent(std::shared_ptr<Envelope> e) { seen += e->kind; }
    void Refresh() {}
    void Close() {}
    int seen = 0;
};

// SendMessage by name to an object with five components that all have the method.
void BM_SendMessageFiveComponents(benchmark::State& state) {
    Engine engine;
    auto go = GameObject::Create("UI Root");
    go->AddComponent<Handler<1>>();
    go->AddComponent<Handler<2>>();
    go->AddComponent<Handler<3>>();
    go->AddComponent<Handler<4>>();
    go->AddComponent<Handler<5>>();
    MessageArg arg(std::make_shared<Envelope>());
    GameObject* target = go.get();
    for (auto _ : state) target->SendMessage("OnLocalEvent", arg);
}
BENCHMARK(BM_SendMessageFiveComponents);

// The same with a name no component has (the common miss).
void BM_SendMessageNoReceiver(benchmark::State& state) {
    Engine engine;
    auto go = GameObject::Create("UI Root");
    go->AddComponent<Handler<1>>();
    go->AddComponent<Handler<2>>();
    go->AddComponent<Handler<3>>();
    go->AddComponent<Handler<4>>();
    go->AddComponent<Handler<5>>();
    GameObject* target = go.get();
    for (auto _ : state) target->SendMessage("Refresh2");
}
BENCHMARK(BM_SendMessageNoReceiver);

struct Waiter : MonoBehaviour {
    Coroutine Loop() {
        for (;;) co_await NextFrame{};
    }
    Coroutine Sleep() {
        for (;;) co_await WaitForSeconds{0.5f};
    }
};

// The frame with 10,000 coroutines resumed each frame (100 behaviours with 100 each).
void BM_Frame10kCoroutinesResumed(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 100; ++i) {
        auto w = GameObject::Create("w")->AddComponent<Waiter>();
        for (int j = 0; j < 100; ++j) w->StartCoroutine(w->Loop());
    }
    engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kCoroutinesResumed)->Unit(benchmark::kMicrosecond);

// The frame with 10,000 coroutines waiting for seconds that have not passed.
void BM_Frame10kCoroutinesWaiting(benchmark::State& state) {
    Engine engine;
    engine.time().timeScale = 0.0f;  // never due
    for (int i = 0; i < 100; ++i) {
        auto w = GameObject::Create("w")->AddComponent<Waiter>();
        for (int j = 0; j < 100; ++j) w->StartCoroutine(w->Sleep());
    }
    engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_Frame10kCoroutinesWaiting)->Unit(benchmark::kMicrosecond);

// An empty frame: the fixed cost of the loop.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

namespace {

// The world matrix of an object eight levels down an interface's chain: a scaled root, shifted panels
// and cells (the parents do not turn), then the same chain with every parent turned a little.
void BM_LocalToWorldEightDeep(benchmark::State& state) {
    Engine engine;
    const bool turned = state.range(0) != 0;
    auto root = GameObject::Create("root");
    root->transform()->SetLocalScale({0.0041f, 0.0041f, 0.0041f});
    Transform* at = root->transform();
    for (int i = 0; i < 7; ++i) {
        auto child = GameObject::Create("level");
        child->transform()->SetParent(at, false);
        child->transform()->SetLocalPosition({12.5f * i, -30.0f + i, 0.0f});
        if (turned) child->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 3.0f * (i + 1)));
        at = child->transform();
    }
    for (auto _ : state) benchmark::DoNotOptimize(at->localToWorldMatrix());
}
BENCHMARK(BM_LocalToWorldEightDeep)->ArgName("turned")->Arg(0)->Arg(1);

}  // namespace
