// Route searches across a 256 x 256 map with obstacles: scattered rocks and long walls with gaps, from
// one corner to the other (the goal: under 2 ms); a goal walled in, which runs the search to its bound;
// the same goal listed as occupied, and after a change of the map; and a short walk across a screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

#include "core/map/CellGrid.h"
#include "scene/PathFinder.h"

namespace {

constexpr int32_t Size = 256;

std::shared_ptr<CellGrid<bool>> ObstacleMap() {
    auto grid = std::make_shared<CellGrid<bool>>(Size, Size, false);
    std::mt19937 random(1234);
    std::uniform_int_distribution<int32_t> cell(0, Size - 1);
    for (int i = 0; i < Size * Size / 6; ++i) grid->Set(cell(random), cell(random), true);
    // Walls every 32 rows and columns: 64 rooms joined by gaps.
    for (int32_t at = 32; at < Size; at += 32) {
        for (int32_t i = 0; i < Size; ++i) {
            // Two gaps in each wall segment between rooms, at places that vary from wall to wall.
            const int32_t along = (i + 5 * (at / 32)) % 32;
            const bool gap = along == 7 || along == 20;
            grid->Set(i, at, !gap);
            grid->Set(at, i, !gap);
        }
    }
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            grid->Set(1 + dx, 1 + dy, false);
            grid->Set(Size - 2 + dx, Size - 2 + dy, false);
        }
    }
    return grid;
}

void Search(benchmark::State& state, std::shared_ptr<CellGrid<bool>> grid, int32_t sx, int32_t sy, int32_t gx,
            int32_t gy) {
    size_t nodes = 0;
    size_t length = 0;
    for (auto _ : state) {
        PathFinder finder;
        finder.Init(grid, Size, Size, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(gx),
                    static_cast<float>(gy));
        auto path = finder.FindPathAvoiding({});
        benchmark::DoNotOptimize(path);
        nodes = finder.NodesCreated();
        length = path ? path->size() : 0;
        finder.Reset();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["route_cells"] = static_cast<double>(length);
}

void BM_CornerToCornerWithObstacles(benchmark::State& state) { Search(state, ObstacleMap(), 1, 1, Size - 2, Size - 2); }
BENCHMARK(BM_CornerToCornerWithObstacles)->Unit(benchmark::kMicrosecond);

void BM_WalledInGoal(benchmark::State& state) {
    auto grid = ObstacleMap();
    for (int32_t dx = -2; dx <= 2; ++dx) {
        for (int32_t dy = -2; dy <= 2; ++dy) {
            if (dx == -2 || dx == 2 || dy == -2 || dy == 2) grid->Set(200 + dx, 200 + dy, true);
        }
    }
    Search(state, grid, 1, 1, 200, 200);
}
BENCHMARK(BM_WalledInGoal)->Unit(benchmark::kMicrosecond);

// The walled-in goal listed as occupied: its open neighbours inside the wall are tried in turn.
void BM_OccupiedWalledInGoal(benchmark::State& state) {
    auto grid = ObstacleMap();
    for (int32_t dx = -2; dx <= 2; ++dx) {
        for (int32_t dy = -2; dy <= 2; ++dy) {
            if (dx == -2 || dx == 2 || dy == -2 || dy == 2) grid->Set(200 + dx, 200 + dy, true);
        }
    }
    size_t nodes = 0;
    for (auto _ : state) {
        PathFinder finder;
        finder.Init(grid, Size, Size, 1, 1, 200, 200);
        auto path = finder.FindPathAvoiding({{200, 200}});
        benchmark::DoNotOptimize(path);
        nodes = finder.NodesCreated();
        finder.Reset();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_OccupiedWalledInGoal)->Unit(benchmark::kMicrosecond);

// The walled-in goal with one cell of the map changed before every search (a door opened and closed
// again elsewhere), so that each search first labels the map's connected areas anew.
void BM_WalledInGoalAfterMapChange(benchmark::State& state) {
    auto grid = ObstacleMap();
    for (int32_t dx = -2; dx <= 2; ++dx) {
        for (int32_t dy = -2; dy <= 2; ++dy) {
            if (dx == -2 || dx == 2 || dy == -2 || dy == 2) grid->Set(200 + dx, 200 + dy, true);
        }
    }
    bool open = false;
    for (auto _ : state) {
        open = !open;
        grid->Set(100, 32 * 3, !open);
        PathFinder finder;
        finder.Init(grid, Size, Size, 1, 1, 200, 200);
        auto path = finder.FindPathAvoiding({});
        benchmark::DoNotOptimize(path);
        finder.Reset();
    }
}
BENCHMARK(BM_WalledInGoalAfterMapChange)->Unit(benchmark::kMicrosecond);

void BM_AcrossAScreen(benchmark::State& state) { Search(state, ObstacleMap(), 40, 40, 56, 54); }
BENCHMARK(BM_AcrossAScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
