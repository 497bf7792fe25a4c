// The first open of each window a person opens from the map, at 800 x 480 on the software rasteriser,
// each on a client of its own logged in through the local peer with the demo world: the function bar's
// windows by the events their buttons post, and the chat, the storage bag, the task list and the map
// window as their openers ask for them. From the request until a second after the window is up, every
// frame is timed (main-thread CPU and wall) and the worst of each is reported with the frames and time
// the window took to come up.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bench/support/DemoClient.h"
#include "bench/support/FailedRun.h"
#include "ui/WindowTable.h"

namespace benchdemo {

// The demo world with the hero at level 30: the shop and the ranking list open from levels 9 and 29 on.
std::string BenchWorld() {
    std::ifstream in(DEMO_WORLD_SCENARIO);
    nlohmann::json world = nlohmann::json::parse(in);
    for (auto& message : world["pushes"][0]["messages"])
        if (message.value("world", "") == "own") message["level"] = 30;
    return world.dump();
}

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Opening {
    const char* name;
    int window;
    int32_t event;  // the local event that asks for it; 0: its opener loads it
};

// The function bar's buttons (the event each posts) and the windows opened elsewhere.
const Opening Openings[] = {
    {"character", 1, 0x0300},   {"skills", 5, 0x0500},      {"friends", 6, 0x0700},  {"ranking", 8, 0x0800},
    {"forges", 7, 0x0E00},      {"settings", 11, 0x0A00},   {"players", 2, 0x0200},  {"request", 3, 0x0100},
    {"shop", 10, 0x0600},       {"mount_bag", 4, 0x0400},   {"chat", 12, 0x0C00},    {"rank_items", 59, 0x2101},
    {"storage_bag", 15, 0},     {"task_list", 43, 0},       {"map_window", 40, 0},
};

void BM_FirstOpen(benchmark::State& state) {
    const Opening& opening = Openings[state.range(0)];
    state.SetLabel(opening.name);
    std::optional<Client> built;
    if (!ClientOnTheMap(built, [&](const char* why) { Fail(state, why); })) return;
    Client& client = *built;
    // Two seconds on the map first, for what arrives after the entry to settle.
    for (int i = 0; i < 120; ++i) client.Frame(1.0 / 60);
    auto& manager = *client.scene.manager;
    for (auto _ : state) {
        double worstCpu = 0, worstWall = 0;
        int frames = 0, shownAt = -1;
        const auto start = Clock::now();
        auto frame = [&] {
            const double cpu = ThreadCpuSeconds();
            const auto wall = Clock::now();
            client.Frame(1.0 / 60);
            worstCpu = std::max(worstCpu, ThreadCpuSeconds() - cpu);
            worstWall = std::max(worstWall, std::chrono::duration<double>(Clock::now() - wall).count());
            ++frames;
        };
        if (opening.event != 0) manager.OnMessage(opening.event);
        else manager.LoadWindow(std::string(Window(opening.window).name), manager.OpenerFor(opening.window), {});
        // The window's bundle arrives over the pump; between frames the loop waits for it as RunUntil does.
        while (shownAt < 0 && Clock::now() - start < std::chrono::seconds(10)) {
            frame();
            if (manager.WindowExists(opening.window)) shownAt = frames;
            else engine::WWW::Pump().WaitForActivity(1);
        }
        const double openMs = 1000.0 * std::chrono::duration<double>(Clock::now() - start).count();
        if (shownAt < 0) {
            state.SkipWithError("the window did not open");
            break;
        }
        for (int i = 0; i < 60; ++i) frame();
        state.SetIterationTime(openMs / 1000.0);
        state.counters["worst_frame_cpu_ms"] = 1000.0 * worstCpu;
        state.counters["worst_frame_wall_ms"] = 1000.0 * worstWall;
        state.counters["frames_to_open"] = shownAt;
        state.counters["open_ms"] = openMs;
    }
}
BENCHMARK(BM_FirstOpen)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->DenseRange(0, static_cast<int>(std::size(Openings)) - 1);

}  // namespace
}  // namespace benchdemo
