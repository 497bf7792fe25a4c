// The first open of each window a person opens from the map, at 800 x 480 on the software rasteriser,
// each on a client of its own logged in through the local peer with the demo world: the function bar's
// windows by the events their buttons post, and the chat, the storage bag, the task list and the map
// window as their openers ask for them. From the request until a second after the window is up, every
// frame is timed (main-thread CPU and wall) and the worst of each is reported with the frames and time
// the window took to come up. BM_Close then presses the frame's close over each of them, and
// BM_MapChange walks the hero onto the forest road, where the peer takes it to the second map, and
// BM_WalkWhileTilesStream walks it east across the first.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bench/support/Brief.h"
#include "bench/support/DemoClient.h"
#include "bench/support/FailedRun.h"
#include "core/loading/MapGrid.h"
#include "core/map/MapView.h"
#include "scene/DisplayPixesObject.h"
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
    {"storage_bag", 15, 0},     {"task_list", 43, 0},       {"map_window", 40, 0},   {"places", 62, 0x3504},
};

// The worst main-thread CPU and wall of the frames it times.
struct FrameTimer {
    Client& client;
    double worstCpu = 0, worstWall = 0;
    int frames = 0;
    void operator()() {
        const double cpu = ThreadCpuSeconds();
        const auto wall = Clock::now();
        client.Frame(1.0 / 60);
        worstCpu = std::max(worstCpu, ThreadCpuSeconds() - cpu);
        worstWall = std::max(worstWall, std::chrono::duration<double>(Clock::now() - wall).count());
        ++frames;
    }
    void Report(benchmark::State& state) const {
        state.counters["worst_frame_cpu_ms"] = 1000.0 * worstCpu;
        state.counters["worst_frame_wall_ms"] = 1000.0 * worstWall;
    }
};

// A client on the map with two seconds of frames after the entry, for what arrives after it to settle.
bool Settled(benchmark::State& state, Client& client) {
    if (!SharedPeer().Ready()) return Fail(state, "the local peer did not start"), false;
    if (!client.gl) return Fail(state, "no GLES 3 context"), false;
    if (!client.RunUntil([&] { return client.LoginViewShown(); }) || !client.LoginToMap())
        return Fail(state, "the map was not reached"), false;
    for (int i = 0; i < 120; ++i) client.Frame(1.0 / 60);
    return true;
}

// The window opened and a second of frames after; false when it did not come up.
bool Open(Client& client, const Opening& opening) {
    auto& manager = *client.scene.manager;
    if (opening.event != 0) manager.OnMessage(opening.event);
    else manager.LoadWindow(std::string(Window(opening.window).name), manager.OpenerFor(opening.window), {});
    if (!client.RunUntil([&] { return manager.WindowExists(opening.window); })) return false;
    for (int i = 0; i < 60; ++i) client.Frame(1.0 / 60);
    return true;
}

// The close a person presses to put the window away: the frame's when it shows, otherwise the window's
// own (the nearest shown "Close" under the window's object; a window with its own close hides the frame's).
engine::GameObject* CloseOf(Client& client, int window) {
    auto frame = client.scene.uiRoot->transform()->Find("Frame/Builder/Close");
    if (frame && frame->gameObject()->activeInHierarchy()) return frame->gameObject();
    auto object = client.scene.manager->WindowObject(window);
    if (!object) return nullptr;
    std::vector<engine::Transform*> level{object->transform()};
    while (!level.empty()) {
        std::vector<engine::Transform*> next;
        for (engine::Transform* t : level) {
            if (!t->gameObject()->activeInHierarchy()) continue;
            if (t->gameObject()->name() == "Close") return t->gameObject();
            for (engine::Transform* child : t->children()) next.push_back(child);
        }
        level = std::move(next);
    }
    return nullptr;
}

// The window's close pressed over it, as a person presses it: the frames from the press until a second
// after the window went.
void BM_Close(benchmark::State& state) {
    const Opening& opening = Openings[state.range(0)];
    state.SetLabel(opening.name);
    std::optional<Client> built(std::in_place);
    Client& client = *built;
    if (!Settled(state, client)) return;
    auto& manager = *client.scene.manager;
    for (auto _ : state) {
        if (!Open(client, opening)) {
            state.SkipWithError("the window did not open");
            break;
        }
        engine::GameObject* close = CloseOf(client, opening.window);
        if (!close) {
            state.SkipWithError("the window shows no close");
            break;
        }
        FrameTimer frame{client};
        client.Tap(*close);
        const auto start = Clock::now();
        while (manager.WindowExists(opening.window) && Clock::now() - start < std::chrono::seconds(5)) frame();
        const double closeMs = 1000.0 * std::chrono::duration<double>(Clock::now() - start).count();
        if (manager.WindowExists(opening.window)) {
            state.SkipWithError("the window stayed");
            break;
        }
        for (int i = 0; i < 60; ++i) frame();
        state.SetIterationTime(closeMs / 1000.0);
        frame.Report(state);
        state.counters["frames_to_close"] = frame.frames - 60;
    }
}
BENCHMARK(BM_Close)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->DenseRange(0, 11);

// The tiles the view shows (the ground under the screen) all placed.
bool GroundShown() {
    MapView* view = WorldState::MapView.get();
    if (!view || view->LoadState == 0 || view->TileMarks.empty()) return false;
    const int32_t size = MapView::TileSizeFor(WorldState::MapName);
    auto range = [&](int32_t centre, int32_t half, size_t count) {
        const int32_t last = static_cast<int32_t>(count) - 1;
        return std::pair{std::clamp((centre - half) / size, 0, last), std::clamp((centre + half - 1) / size, 0, last)};
    };
    const auto [c0, c1] = range(MapView::CentreX, MapView::HalfWidth, view->TileMarks.size());
    const auto [r0, r1] = range(MapView::CentreY, MapView::HalfHeight, view->TileMarks[0].size());
    for (int32_t c = c0; c <= c1; ++c)
        for (int32_t r = r0; r <= r1; ++r)
            if (view->TileMarks[static_cast<size_t>(c)][static_cast<size_t>(r)] == 0) return false;
    return true;
}

// A step onto the forest road: the peer answers with the glade (the map left, the new map, its figures).
// From the step until three seconds after the glade's ground shows, every frame is timed; `enter_ms` is
// from the new map's arrival to the first frame with the ground under the screen whole.
void BM_MapChange(benchmark::State& state) {
    std::optional<Client> built(std::in_place);
    Client& client = *built;
    if (!Settled(state, client)) return;
    for (auto _ : state) {
        auto session = GameGlobals::Session.Get();
        if (!session) {
            state.SkipWithError("no session");
            break;
        }
        FrameTimer frame{client};
        const auto start = Clock::now();
        MapView* view = WorldState::MapView.get();
        const std::shared_ptr<MapGrid> oldGrid = view ? view->Grid : nullptr;
        const int32_t placedBefore = view ? view->TilesPlaced : 0;
        session->SendMoveStartRequest(2, 48, 20);
        std::optional<Clock::time_point> arrived, gridAt, tileAt;
        while (Clock::now() - start < std::chrono::seconds(10)) {
            frame();
            if (!arrived && WorldState::MapName == "glade") arrived = Clock::now();
            if (arrived && !gridAt && view && view->Grid && view->Grid != oldGrid) gridAt = Clock::now();
            if (arrived && !tileAt && view && view->TilesPlaced > placedBefore) tileAt = Clock::now();
            if (arrived && GroundShown()) break;
            engine::WWW::Pump().WaitForActivity(1);
        }
        if (!arrived || !GroundShown()) {
            state.SkipWithError("the glade's ground did not show");
            break;
        }
        const double enterMs = 1000.0 * std::chrono::duration<double>(Clock::now() - *arrived).count();
        const int framesToGround = frame.frames;
        for (int i = 0; i < 180; ++i) frame();
        state.SetIterationTime(enterMs / 1000.0);
        frame.Report(state);
        state.counters["enter_ms"] = enterMs;
        // Where the wait goes: the new map's grid taken, its first tile placed.
        auto since = [&](const std::optional<Clock::time_point>& at) {
            return at ? 1000.0 * std::chrono::duration<double>(*at - *arrived).count() : -1.0;
        };
        state.counters["grid_ms"] = since(gridAt);
        state.counters["first_tile_ms"] = since(tileAt);
        state.counters["frames_to_ground"] = framesToGround;
    }
}
BENCHMARK(BM_MapChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A walk across the meadow, east from the start to cell 40, while the ground tiles of the far column
// stream in: every frame of the walk timed (until the hero is there, at most 40 s), with how many went over a 60-a-second frame and the tiles placed on the
// way.
void BM_WalkWhileTilesStream(benchmark::State& state) {
    std::optional<Client> built(std::in_place);
    Client& client = *built;
    if (!Settled(state, client)) return;
    for (auto _ : state) {
        MapView* view = WorldState::MapView.get();
        if (!view || !WorldState::Hero) {
            state.SkipWithError("no map view or hero");
            break;
        }
        const int32_t placedBefore = view->TilesPlaced;
        WorldState::TravelTo("meadow", 40, 12, std::nullopt, 0);
        FrameTimer frame{client};
        int overWall = 0, overCpu = 0;
        // The frames that placed a tile, apart: what the tiles cost a frame beside what any frame costs.
        double tileCpu = 0, tileWall = 0;
        std::vector<double> walls;
        const auto start = Clock::now();
        auto arrived = [] { return WorldState::Hero && WorldState::Hero->PixelX / 48 >= 38; };
        while (!arrived() && Clock::now() - start < std::chrono::seconds(40)) {
            const double cpu = ThreadCpuSeconds();
            const auto wall = Clock::now();
            const int32_t placed = view->TilesPlaced;
            frame();
            const double spentCpu = ThreadCpuSeconds() - cpu;
            const double spentWall = std::chrono::duration<double>(Clock::now() - wall).count();
            overCpu += spentCpu > 0.008 ? 1 : 0;
            overWall += spentWall > 1.0 / 60 ? 1 : 0;
            walls.push_back(spentWall);
            if (view->TilesPlaced != placed) tileCpu = std::max(tileCpu, spentCpu), tileWall = std::max(tileWall, spentWall);
        }
        std::sort(walls.begin(), walls.end());
        state.counters["median_frame_wall_ms"] = walls.empty() ? 0 : 1000.0 * walls[walls.size() / 2];
        state.counters["worst_tile_frame_cpu_ms"] = 1000.0 * tileCpu;
        state.counters["worst_tile_frame_wall_ms"] = 1000.0 * tileWall;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        frame.Report(state);
        state.counters["frames"] = frame.frames;
        state.counters["frames_over_8ms_cpu"] = overCpu;
        state.counters["frames_over_16ms_wall"] = overWall;
        state.counters["tiles_placed"] = view->TilesPlaced - placedBefore;
        state.counters["hero_x"] = WorldState::Hero ? WorldState::Hero->PixelX / 48 : -1;
    }
}
BENCHMARK(BM_WalkWhileTilesStream)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// paced:0 draws the frames back to back, each stepping a sixtieth of a second, so that each waits for
// the rasteriser to finish the one before; paced:1 runs them as the executable's real-time loop does:
// paced to the game's rate, a frame that finds the rasteriser still drawing the one before left out
// (frames_left_out) rather than waited for. What a person sees is the paced one.
void BM_FirstOpen(benchmark::State& state) {
    const Opening& opening = Openings[state.range(0)];
    const bool paced = state.range(1) != 0;
    state.SetLabel(opening.name);
    std::optional<Client> built;
    if (!ClientOnTheMap(built, [&](const char* why) { Fail(state, why); })) return;
    Client& client = *built;
    // Two seconds on the map first, for what arrives after the entry to settle.
    for (int i = 0; i < 120; ++i) client.Frame(1.0 / 60);
    auto& manager = *client.scene.manager;
    engine::RenderSystem::LeaveOutFramesWhileBehind(paced);
    for (auto _ : state) {
        double worstCpu = 0, worstWall = 0;
        int frames = 0, shownAt = -1, leftOut = 0;
        // What the device left out of the worst frame for being painted over, and its draws: the pixel
        // work of the wall, apart from the machine's load.
        int worstHidden = 0, worstDraws = 0;
        engine::FramePacer pacer(0.1);
        const auto start = Clock::now();
        auto frame = [&] {
            const double cpu = ThreadCpuSeconds();
            const auto wall = Clock::now();
            double took = 0;
            if (paced) {
                took = client.PacedFrame(pacer);
                leftOut += engine::RenderSystem::PictureBehind() ? 1 : 0;
            } else {
                client.Frame(1.0 / 60);
                took = std::chrono::duration<double>(Clock::now() - wall).count();
            }
            worstCpu = std::max(worstCpu, ThreadCpuSeconds() - cpu);
            if (took > worstWall) worstHidden = client.gl->Stats().hiddenQuads, worstDraws = client.gl->Stats().drawCalls;
            worstWall = std::max(worstWall, took);
            ++frames;
        };
        if (opening.event != 0) manager.OnMessage(opening.event);
        else manager.LoadWindow(std::string(Window(opening.window).name), manager.OpenerFor(opening.window), {});
        // The window's bundle arrives over the pump; between frames the loop waits for it as RunUntil does.
        while (shownAt < 0 && Clock::now() - start < std::chrono::seconds(10)) {
            frame();
            if (manager.WindowExists(opening.window)) shownAt = frames;
            else if (!paced) engine::WWW::Pump().WaitForActivity(1);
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
        state.counters["worst_frame_hidden_quads"] = worstHidden;
        state.counters["worst_frame_draws"] = worstDraws;
        state.counters["frames_to_open"] = shownAt;
        state.counters["open_ms"] = openMs;
        if (paced) state.counters["frames_left_out"] = leftOut;
    }
    engine::RenderSystem::LeaveOutFramesWhileBehind(false);
}
// Every window drawn back to back and paced; a brief pass paces only the first.
BENCHMARK(BM_FirstOpen)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->ArgNames({"window", "paced"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int paced = 0; paced <= 1; ++paced)
            for (int window = 0; window < static_cast<int>(std::size(Openings)); ++window)
                if (!paced || !BriefPass() || window == 0) b->Args({window, paced});
    });

}  // namespace
}  // namespace benchdemo
