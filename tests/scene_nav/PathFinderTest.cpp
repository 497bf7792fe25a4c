// Routes over small maps drawn in text: found paths, blocked and occupied goals, goals off the map,
// enclosed starts and walled-in goals, routes after the map changes, and the bounds that keep a search
// on a hostile map short.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/PathFinder.h"
#include "tests/scene_nav/NavFixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

struct Case {
    const char* name;
    std::vector<std::string> rows;
    int sx, sy, gx, gy;
    Cells occupied;
    std::optional<std::pair<int, int>> end;  // where the route ends; none: no route
    Cells through;                           // cells the route must pass
};

std::optional<PathFinder::Path> Route(const Case& c) {
    PathFinder finder;
    finder.Init(navtest::GridFrom(c.rows), static_cast<int32_t>(c.rows[0].size()), static_cast<int32_t>(c.rows.size()),
                static_cast<float>(c.sx), static_cast<float>(c.sy), static_cast<float>(c.gx), static_cast<float>(c.gy));
    std::vector<engine::Vector2> occupied;
    for (auto [x, y] : c.occupied) occupied.push_back({static_cast<float>(x), static_cast<float>(y)});
    auto path = finder.FindPathAvoiding(occupied);
    finder.Reset();
    return path;
}

bool Contains(const PathFinder::Path& path, int x, int y) {
    for (const auto& p : path) {
        if (p.x == static_cast<float>(x) && p.y == static_cast<float>(y)) return true;
    }
    return false;
}

TEST(PathFinder, RoutesOverSmallMaps) {
    const std::vector<Case> cases = {
        {"start is goal", {"...", "...", "..."}, 1, 1, 1, 1, {}, std::pair{1, 1}, {}},
        {"open row", {"......"}, 0, 0, 5, 0, {}, std::pair{5, 0}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"through the gap of a wall", {".#...", ".#...", "...#.", ".#..."}, 0, 0, 4, 0, {}, std::pair{4, 0}, {{1, 2}}},
        {"goal on a blocked cell beside open ones", {".....", "...#.", "....."}, 0, 1, 3, 1, {}, std::pair{3, 1}, {}},
        // Neighbours of an occupied goal are tried x-1..x+1 outer, y-1..y+1 inner: (2,0) is blocked, (2,1) free.
        {"occupied goal", {"..#..", ".....", "....."}, 0, 1, 3, 1, {{3, 1}}, std::pair{2, 1}, {}},
        {"occupied goal, first neighbours blocked", {"..#..", "..#..", "....."}, 0, 2, 3, 1, {{3, 1}}, std::pair{2, 2}, {}},
        {"goal one cell off the map", {"....", "....", "...."}, 0, 1, 4, 1, {}, std::pair{3, 0}, {}},
        {"occupied cell closes a corridor", {"#####", ".....", "#####"}, 0, 1, 4, 1, {{2, 1}}, std::nullopt, {}},
        {"occupied cell walked around", {".....", ".....", "....."}, 0, 1, 4, 1, {{2, 1}}, std::pair{4, 1}, {}},
        {"enclosed start", {".#...", "##...", "....."}, 0, 0, 4, 2, {}, std::nullopt, {}},
        {"start off the map", {"...", "..."}, -1, 0, 2, 1, {}, std::nullopt, {}},
        {"goal walled in", {".......", "...###.", "...#.#.", "...###."}, 0, 0, 4, 2, {}, std::nullopt, {}},
        {"occupied goal walled in", {".......", "..####.", "..#..#.", "..####."}, 0, 0, 3, 2, {{3, 2}}, std::nullopt, {}},
        {"blocked goal on the wall of a pocket", {".......", "...###.", "...#.#.", "...###."}, 0, 2, 3, 2, {}, std::pair{3, 2}, {}},
        // Off the map, the first neighbour (3, 0) is open but walled off; (3, 1) is blocked; (3, 2) is reached.
        {"goal off the map beside a walled-off cell", {"..#.", "..##", "...."}, 0, 0, 4, 1, {}, std::pair{3, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto grid = navtest::GridFrom(c.rows);
        std::optional<PathFinder::Path> path = Route(c);
        if (!c.end) {
            EXPECT_FALSE(path.has_value());
            continue;
        }
        ASSERT_TRUE(path.has_value());
        ASSERT_FALSE(path->empty());
        EXPECT_EQ(path->front().x, static_cast<float>(c.sx));
        EXPECT_EQ(path->front().y, static_cast<float>(c.sy));
        EXPECT_EQ(path->back().x, static_cast<float>(c.end->first));
        EXPECT_EQ(path->back().y, static_cast<float>(c.end->second));
        for (size_t i = 1; i < path->size(); ++i) {
            const auto& a = (*path)[i - 1];
            const auto& b = (*path)[i];
            EXPECT_LE(std::abs(a.x - b.x), 1.0f);
            EXPECT_LE(std::abs(a.y - b.y), 1.0f);
            EXPECT_FALSE(a.x == b.x && a.y == b.y);
            // Only the goal itself may lie on a blocked cell; occupied cells are never entered.
            const bool last = i + 1 == path->size();
            if (!last) {
                EXPECT_FALSE(grid->At(static_cast<int>(b.x), static_cast<int>(b.y), true));
            }
            for (auto [ox, oy] : c.occupied) EXPECT_FALSE(b.x == ox && b.y == oy);
        }
        for (auto [x, y] : c.through) EXPECT_TRUE(Contains(*path, x, y)) << x << "," << y;
    }
}

TEST(PathFinder, NoGridNoRoute) {
    PathFinder finder;
    finder.Init(nullptr, 4, 4, 0, 0, 3, 3);
    EXPECT_FALSE(finder.FindPathAvoiding({}).has_value());
}

TEST(PathFinder, RouteNeverReturnsToItsStart) {
    // A pocket around the start makes the search come back past it; each cell appears once.
    PathFinder finder;
    finder.Init(navtest::GridFrom({"#######", "#.....#", "#.###.#", "#.#...#", "#.#.###", "#......"}), 7, 6, 3, 3, 6, 5);
    auto path = finder.FindPathAvoiding({});
    ASSERT_TRUE(path.has_value());
    for (size_t i = 0; i < path->size(); ++i) {
        for (size_t j = i + 1; j < path->size(); ++j) {
            EXPECT_FALSE((*path)[i].x == (*path)[j].x && (*path)[i].y == (*path)[j].y) << "cell repeated";
        }
    }
}

TEST(PathFinder, HostileMapsStayBounded) {
    // Wider than the key packing allows: refused at once.
    {
        PathFinder finder;
        finder.Init(std::make_shared<CellGrid<bool>>(4000, 2, false), 4000, 2, 0, 0, 3999, 1);
        EXPECT_FALSE(finder.FindPathAvoiding({}).has_value());
        EXPECT_EQ(finder.NodesCreated(), 0u);
    }
    // A wide open map whose goal is walled in: the search gives up after its node budget.
    {
        auto grid = std::make_shared<CellGrid<bool>>(2000, 2000, false);
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                if (std::abs(dx) == 2 || std::abs(dy) == 2) grid->Set(1500 + dx, 1500 + dy, true);
            }
        }
        PathFinder finder;
        finder.Init(grid, 2000, 2000, 10, 10, 1500, 1500);
        EXPECT_FALSE(finder.FindPathAvoiding({{1500, 1500}}).has_value());
        EXPECT_LE(finder.NodesCreated(), PathFinder::MaxNodes);
    }
}

TEST(PathFinder, RoutesFollowChangesOfTheMap) {
    // A wall across the map with one door cell; the goal lies beyond it.
    auto grid = navtest::GridFrom({"..#..", "..#..", "..#.."});
    auto route = [&] {
        PathFinder finder;
        finder.Init(grid, 5, 3, 0, 1, 4, 1);
        auto path = finder.FindPathAvoiding({});
        finder.Reset();
        return path;
    };
    EXPECT_FALSE(route().has_value());
    grid->Set(2, 2, false);
    auto opened = route();
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(Contains(*opened, 2, 2));
    EXPECT_EQ(opened->back().x, 4.0f);
    grid->Set(2, 2, true);
    EXPECT_FALSE(route().has_value());
    // Another grid of the same contents gives the same answers.
    auto copy = std::make_shared<CellGrid<bool>>(*grid);
    copy->Set(2, 0, false);
    PathFinder finder;
    finder.Init(copy, 5, 3, 0, 1, 4, 1);
    EXPECT_TRUE(finder.FindPathAvoiding({}).has_value());
    EXPECT_FALSE(route().has_value());
}

class WorldPath : public navtest::NavTest {};

TEST_F(WorldPath, OccupiedCellsComeFromTheMapUnderItsLock) {
    LoadMap({".....", ".....", "....."});
    {
        std::lock_guard lock(Map()->Monitor());
        Map()->OccupiedCells = {{4, 1}};
    }
    const auto path = WorldState::FindPath(0, 1, 4, 1);
    ASSERT_FALSE(path.empty());
    // The goal is occupied: the route ends on its first free neighbour (3, 0).
    EXPECT_EQ(path.back().x, 3.0f);
    EXPECT_EQ(path.back().y, 0.0f);
    EXPECT_EQ(WorldState::ActivePathFinder, nullptr);
}

TEST_F(WorldPath, NoMapGridGivesAnEmptyRoute) { EXPECT_TRUE(WorldState::FindPath(0, 0, 3, 3).empty()); }

}  // namespace
