// The client's scene against the local peer's demo world (as BM_MapFrame plays it), the game connection
// closed by the peer twenty times in a row:
//   BM_Reconnects   resident memory (and the heap in use) on the map before the first close and after each
//                   way back to the map, a second of frames later; rss_step_max_mb is the largest rise of one
//                   reconnect over the one before, after the first (the first loads what a new session
//                   needs once: the return dialog, the entry window); then the heap the torn-down
//                   client leaves;
//   BM_ClientsInARow  five clients one after another, each to the map and torn down: the heap each leaves.
// The peer runs in a process of its own and closes its connection on SIGUSR1; the figures are this
// process's.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/support/Brief.h"
#include "bench/support/DemoClient.h"
#include "bench/support/FailedRun.h"

namespace benchdemo {

std::string BenchWorld() {
    std::ifstream in(DEMO_WORLD_SCENARIO);
    return nlohmann::json::parse(in).dump();
}

namespace {

const int Reconnects = static_cast<int>(BriefOr(20, 3));

double HeapMb() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// Real-time frames for the given seconds, as RunUntil steps them.
void Settle(Client& client, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        engine::WWW::Pump().WaitForActivity(1);
        client.Frame();
    }
}

// From the peer's close back to the map: off the map first, then on it again, with the role window's
// Enter tapped if it shows.
bool BackOnTheMap(Client& client) {
    if (!client.RunUntil([] { return !Client::OnTheMap(); })) return false;
    auto lastTap = Clock::now() - std::chrono::seconds(1);
    return client.RunUntil([&] {
        auto& manager = *client.scene.manager;
        auto window = manager.WindowExists(32) ? manager.WindowObject(32) : nullptr;
        auto enter = window ? window->transform()->Find("Options/Enter") : engine::Ref<engine::Transform>();
        if (enter && Clock::now() - lastTap > std::chrono::milliseconds(250)) {
            client.Tap(*enter->gameObject());
            lastTap = Clock::now();
        }
        return Client::OnTheMap();
    });
}

void BM_Reconnects(benchmark::State& state) {
    const double heapBefore = HeapMb();
    std::optional<Client> built;
    if (!ClientOnTheMap(built, [&](const char* why) { Fail(state, why); }, DeviceUse::Own)) return;
    Client& client = *built;
    Settle(client, 2.0);
    std::vector<double> rss{StatusMb("/proc/self/status", "VmRSS:")}, heap{HeapMb()};
    for (auto _ : state) {
        for (int i = 1; i <= Reconnects; ++i) {
            ::kill(PeerPid.load(), SIGUSR1);
            if (!BackOnTheMap(client)) {
                state.SkipWithError(("reconnect " + std::to_string(i) + " did not reach the map").c_str());
                break;
            }
            Settle(client, 1.0);
            rss.push_back(StatusMb("/proc/self/status", "VmRSS:"));
            heap.push_back(HeapMb());
        }
    }
    // What the torn-down client leaves in use (the process's first client: what stays is what any
    // client's first start fills once, not what each session adds).
    built.reset();
    state.counters["heap_before_client_mb"] = heapBefore;
    state.counters["heap_after_teardown_mb"] = HeapMb();
    double stepMax = 0;
    for (size_t i = 0; i < rss.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "rss_mb_%02zu", i);
        state.counters[name] = rss[i];
        std::snprintf(name, sizeof name, "heap_mb_%02zu", i);
        state.counters[name] = heap[i];
        if (i >= 2) stepMax = std::max(stepMax, rss[i] - rss[i - 1]);
    }
    state.counters["reconnects"] = static_cast<double>(rss.size() - 1);
    state.counters["rss_step_max_mb"] = stepMax;
    state.counters["rss_growth_after_first_mb"] = rss.size() > 1 ? rss.back() - rss[1] : 0;
}
BENCHMARK(BM_Reconnects)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

const int ClientsInARow = static_cast<int>(BriefOr(5, 3));

// Five clients one after another, each with its own device (as each start of the executable opens its
// window), to the map and torn down: the heap before them and what each leaves in use. The first leaves
// what the process keeps for any client once (the driver's and the fonts' first-use state); a later one
// that leaves more has kept part of itself.
void BM_ClientsInARow(benchmark::State& state) {
    std::vector<double> after;
    state.counters["heap_before_clients_mb"] = HeapMb();
    for (auto _ : state) {
        for (int i = 0; i < ClientsInARow; ++i) {
            {
                std::optional<Client> built;
                if (!ClientOnTheMap(built, [&](const char* why) { Fail(state, why); }, DeviceUse::Own)) return;
                Settle(*built, 1.0);
            }
            after.push_back(HeapMb());
        }
    }
    for (size_t i = 0; i < after.size(); ++i) {
        state.counters["heap_after_client_" + std::to_string(i + 1) + "_mb"] = after[i];
    }
    // What each client after the first leaves beyond the one before it.
    double stepMax = 0;
    for (size_t i = 2; i < after.size(); ++i) stepMax = std::max(stepMax, after[i] - after[i - 1]);
    state.counters["heap_step_max_after_second_mb"] = stepMax;
    state.counters["rss_mb"] = StatusMb("/proc/self/status", "VmRSS:");
}
BENCHMARK(BM_ClientsInARow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace benchdemo
