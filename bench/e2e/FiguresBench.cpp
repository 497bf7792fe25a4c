// Many figures in the full client: the demo world with FIGURES more characters around the hero, which
// the peer sends in frames the protocol holds (one push, split between whole messages). Once all of them
// are on the map, a frame's main-thread CPU and wall time, and the process's memory (heap, anonymous,
// resident) with them. Built for 500 and 1,000 figures (bench_figures_500, bench_figures_1000); beside
// bench_e2e's BM_MapFrame (50 figures) the difference gives the cost of one figure.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bench/support/Brief.h"
#include "bench/support/DemoClient.h"
#include "bench/support/FailedRun.h"

namespace benchdemo {

std::string BenchWorld() {
    std::ifstream in(DEMO_WORLD_SCENARIO);
    nlohmann::json world = nlohmann::json::parse(in);
    auto& first = world["pushes"][0]["messages"];
    // A block of 40 columns around the hero's start (10, 8), from the map's top left corner down.
    for (int i = 0; i < FIGURES; ++i) {
        first.push_back({{"world", "character"}, {"id", 1000 + i}, {"kind", 501}, {"name", "Walker " + std::to_string(i)},
                         {"x", 1 + i % 40}, {"y", 1 + i / 40}, {"dir", 2 + (i % 4) * 2}, {"level", 1 + i % 30},
                         {"bar", 100}, {"bar_max", 100}, {"looks", {1002}}});
    }
    return world.dump();
}

namespace {

void BM_FiguresFrame(benchmark::State& state) {
    if (!SharedPeer().Ready()) return Fail(state, "the local peer did not start");
    std::optional<Client> built(std::in_place);
    Client& client = *built;
    if (!client.gl) return Fail(state, "no GLES 3 context");
    if (!client.RunUntil([&] { return client.LoginViewShown(); }) || !client.LoginToMap())
        return Fail(state, "the map was not reached");
    // The scene builds one figure a frame, so on a loaded machine 1,000 of them take longer than one
    // RunUntil allows; frames measured while they still arrive would count their building.
    const auto arriving = Clock::now();
    auto allThere = [] { return WorldState::Registry && WorldState::Registry->Actors.size() >= static_cast<size_t>(FIGURES); };
    while (!allThere() && Clock::now() - arriving < std::chrono::minutes(3)) client.RunUntil(allThere);
    if (!allThere()) return Fail(state, "the figures did not all arrive");
    state.counters["arrival_ms"] = 1000.0 * std::chrono::duration<double>(Clock::now() - arriving).count();
    for (int i = 0; i < 120; ++i) client.Frame(1.0 / 60);
    double cpu = 0, worstCpu = 0;
    int frames = 0;
    for (auto _ : state) {
        const double before = ThreadCpuSeconds();
        client.Frame(1.0 / 60);
        const double spent = ThreadCpuSeconds() - before;
        cpu += spent;
        worstCpu = std::max(worstCpu, spent);
        ++frames;
    }
    state.counters["main_cpu_ms_a_frame"] = 1000.0 * cpu / std::max(frames, 1);
    state.counters["worst_frame_cpu_ms"] = 1000.0 * worstCpu;
    state.counters["actors"] = static_cast<double>(WorldState::Registry ? WorldState::Registry->Actors.size() : 0);
    state.counters["rss_mb"] = StatusMb("/proc/self/status", "VmRSS:");
    state.counters["anon_mb"] = StatusMb("/proc/self/smaps_rollup", "Anonymous:");
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_mb"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    // Free memory the allocator still holds in its arenas, and the anonymous memory once it gives it back.
    state.counters["heap_free_mb"] = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
    malloc_trim(0);
    state.counters["anon_trimmed_mb"] = StatusMb("/proc/self/smaps_rollup", "Anonymous:");
}
BENCHMARK(BM_FiguresFrame)->Unit(benchmark::kMillisecond)->Iterations(BriefOr(600, 20));

}  // namespace
}  // namespace benchdemo
