// The client's scene against the local peer's demo world, in this process, on the software rasteriser
// (SDL_VIDEODRIVER=offscreen where there is no GPU), with frames shown as the executable shows them:
//   BM_MapFrame        one frame on the map with the hero and 50 other actors and the HUD (main-thread
//                      CPU and wall time), with no window open and with the chat window and the task
//                      list stacked over it; then the process's peak and final RSS, the file-backed part of it (the
//                      shared libraries), its heap and anonymous memory (on the software rasteriser
//                      textures live in the heap too);
//   BM_IdleMap         ten seconds (and paced, a minute) of that map left idle in real time, paced as the
//                      executable paces its frames and drawn back to back: the process's CPU, frames a
//                      second, draws and quads a frame, the main thread's and the whole process's CPU a
//                      frame, and the frames not drawn again for being unchanged;
//   BM_StartToLoginView  from building the scene to the SDK's login view, frames stepped in real time;
//   BM_LoginToMap      from the login button to the map: the notice board's close, the first server of
//                      the list, the role window's Enter, each tapped as soon as it is shown.
// The local peer runs in processes of its own; the memory figures are this process's: the client, the
// GL driver and the benchmark's frame.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <nlohmann/json.hpp>

#include "bench/support/Brief.h"
#include "bench/support/DemoClient.h"
#include "bench/support/FailedRun.h"
#include "platform/render/FramePacer.h"
#include "ui/WindowTable.h"

namespace benchdemo {

constexpr int OtherActors = 50;

// The demo world with enough characters around the hero that 50 actors besides it are on the map.
std::string BenchWorld() {
    std::ifstream in(DEMO_WORLD_SCENARIO);
    nlohmann::json world = nlohmann::json::parse(in);
    auto& first = world["pushes"][0]["messages"];
    int others = 0;
    for (const auto& message : first)
        others += message.value("world", "") == "character" && message.value("kind", 0) != 503 ? 1 : 0;  // not the item
    for (int i = 0; others < OtherActors; ++i, ++others) {
        first.push_back({{"world", "character"}, {"id", 100 + i}, {"kind", 501}, {"name", "Walker " + std::to_string(i)},
                         {"x", 3 + i % 15}, {"y", 3 + (i / 15) * 2}, {"dir", 2 + (i % 4) * 2}, {"level", 1 + i % 30},
                         {"bar", 100}, {"bar_max", 100}, {"looks", {1002}}});
    }
    return world.dump();
}

namespace {

// The client on the map with every actor of the world on it and a second of frames after; null (the
// run failed) when it got nowhere.
Client* OnTheMapWithItsActors(benchmark::State& state, std::optional<Client>& built, DeviceUse use = DeviceUse::Shared) {
    if (!ClientOnTheMap(built, [&](const char* why) { Fail(state, why); }, use)) return nullptr;
    Client& client = *built;
    client.RunUntil([] { return WorldState::Registry && WorldState::Registry->Actors.size() >= static_cast<size_t>(OtherActors); });
    for (int i = 0; i < 60; ++i) client.Frame(1.0 / 60);
    return &client;
}

double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

void BM_MapFrame(benchmark::State& state) {
    const struct mallinfo2 before = mallinfo2();
    std::optional<Client> built;
    // Its own device, so that what the teardown leaves is the client's alone.
    if (!OnTheMapWithItsActors(state, built, DeviceUse::Own)) return;
    Client& client = *built;
    // With windows: the chat window, then the task list stacked over it (opened without closing the
    // current window, as the manager stacks windows), then a second of frames for them to settle.
    if (state.range(0) != 0) {
        client.scene.manager->OnMessage(0x0C00);
        client.RunUntil([&] { return client.scene.manager->WindowExists(12); });
        client.scene.manager->CloseBeforeLoad = false;
        client.scene.manager->LoadWindow(std::string(Window(43).name), client.scene.manager->OpenerFor(43), {});
        client.RunUntil([&] { return client.scene.manager->WindowExists(43); });
        for (int i = 0; i < 60; ++i) client.Frame(1.0 / 60);
        state.counters["chat_open"] = client.scene.manager->WindowExists(12);
        state.counters["tasks_open"] = client.scene.manager->WindowExists(43);
    }
    for (auto _ : state) client.Frame(1.0 / 60);
    state.counters["actors"] = static_cast<double>(WorldState::Registry ? WorldState::Registry->Actors.size() : 0);
    state.counters["peak_rss_mb"] = StatusMb("/proc/self/status", "VmHWM:");
    state.counters["rss_mb"] = StatusMb("/proc/self/status", "VmRSS:");
    state.counters["anon_mb"] = StatusMb("/proc/self/smaps_rollup", "Anonymous:");
    // Mostly the shared libraries (Mesa, LLVM) the process has touched.
    state.counters["rss_file_mb"] = StatusMb("/proc/self/status", "RssFile:");
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_mb"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    state.counters["cpu_pixels_mb"] = static_cast<double>(render::Texture::LivePixelBytes()) / (1024.0 * 1024.0);
    // What a torn-down client leaves in use.
    built.reset();
    const struct mallinfo2 after = mallinfo2();
    state.counters["heap_before_client_mb"] = static_cast<double>(before.uordblks + before.hblkhd) / (1024.0 * 1024.0);
    state.counters["heap_after_teardown_mb"] = static_cast<double>(after.uordblks + after.hblkhd) / (1024.0 * 1024.0);
    state.counters["cpu_pixels_after_teardown_mb"] = static_cast<double>(render::Texture::LivePixelBytes()) / (1024.0 * 1024.0);
}
// A fixed count, so that one client is built and the memory figures are of that one alone.
// Without windows (first, so that the memory figures are of the map alone), then with two windows open.
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond)->Iterations(BriefOr(600, 20))->ArgName("windows")->Arg(0)->Arg(1);

// The idle map in real time for `seconds`, as the executable's loop runs it: frames paced to the game's
// rate (the map's 45 a second, never over 60), or with paced:0 drawn back to back as the headless loop
// drew them before. The whole process's CPU (the client's threads and the rasteriser's) per second, the
// frames a second, the main thread's CPU a frame, and what a frame hands the device.
void BM_IdleMap(benchmark::State& state) {
    std::optional<Client> built;
    if (!OnTheMapWithItsActors(state, built)) return;
    Client& client = *built;
    const bool paced = state.range(0) != 0;
    const double seconds = static_cast<double>(state.range(1));
    auto now = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
    for (auto _ : state) {
        engine::FramePacer pacer(0.1);
        const double start = now(), process = ProcessCpuSeconds(), main = ThreadCpuSeconds();
        int frames = 0;
        double draws = 0, quads = 0;
        int changed = 0, kept = 0;
        while (now() - start < seconds) {
            pacer.BeginFrame(now());
            const std::uint64_t structure = engine::Engine::StructureVersion();
            client.Frame();
            ++frames;
            changed += engine::Engine::StructureVersion() != structure ? 1 : 0;
            kept += engine::RenderSystem::LastFrameKept() ? 1 : 0;
            draws += client.gl->Stats().drawCalls;
            quads += client.gl->Stats().quads;
            if (!paced) continue;
            const double wait = pacer.WaitAfterFrame(now(), engine::FramePacer::FrameRate(engine::Application::targetFrameRate(), 60));
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        const double wall = now() - start;
        state.counters["process_cpu_pct"] = 100.0 * (ProcessCpuSeconds() - process) / wall;
        state.counters["fps"] = frames / wall;
        state.counters["main_cpu_ms_a_frame"] = 1000.0 * (ThreadCpuSeconds() - main) / frames;
        state.counters["draws_a_frame"] = draws / frames;
        state.counters["quads_a_frame"] = quads / frames;
        // Frames in which the object tree changed (what the interface's walks are cached against).
        state.counters["tree_changed_pct"] = 100.0 * changed / frames;
        // Frames that handed the very draws of the one before, and were not drawn again.
        state.counters["kept_pct"] = 100.0 * kept / frames;
        state.counters["process_cpu_ms_a_frame"] = 1000.0 * (ProcessCpuSeconds() - process) / frames;
    }
}
BENCHMARK(BM_IdleMap)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->ArgNames({"paced", "seconds"})
    ->Args({0, BriefOr(10, 2)})
    ->Args({1, BriefOr(10, 2)})
    ->Args({1, BriefOr(60, 3)});

void BM_StartToLoginView(benchmark::State& state) {
    if (!SharedPeer().Ready()) return Fail(state, "the local peer did not start");
    for (auto _ : state) {
        const auto start = Clock::now();
        Client client;
        if (!client.RunUntil([&] { return client.LoginViewShown(); })) {
            state.SkipWithError("no login view");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToLoginView)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_LoginToMap(benchmark::State& state) {
    if (!SharedPeer().Ready()) return Fail(state, "the local peer did not start");
    for (auto _ : state) {
        Client client;
        if (!client.RunUntil([&] { return client.LoginViewShown(); })) {
            state.SkipWithError("no login view");
            break;
        }
        const auto start = Clock::now();
        if (!client.LoginToMap()) {
            state.SkipWithError("the map was not reached");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_LoginToMap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace benchdemo
