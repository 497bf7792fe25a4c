#pragma once
// A walking route between two cells of the current map: a best-first search over the eight neighbours
// of each cell on the map's blocking grid, avoiding the cells the server reports as occupied. When the
// goal cannot be reached, the goal's neighbours are tried in turn. One finder per query: construct,
// Init, FindPath, Reset. Main thread.
//
// The step cost (8) lies below both heuristic weights, so the search heads for the goal rather than
// for the shortest route. The open list keeps the order its removals give it (the last node moves
// into the taken place); ties between equal F go to the first in that order. An index tree over the
// list's slots finds that node in log time without changing the order.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/map/CellGrid.h"
#include "platform/engine/Vector2.h"

// A node of the search.
struct Check {
    Check* Parent = nullptr;  // none for the start
    int32_t G = 0;            // cost from the start
    int32_t H = 0;            // estimate to the goal
    int32_t F = 0;            // G + H
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Key = 0;  // X + 4000 * Y
    int32_t OpenSlot = -1;  // position in the open list; -1 when not in it
};

class PathFinder {
public:
    using Path = std::vector<engine::Vector2>;

    static constexpr int32_t StepCost = 8;
    static constexpr int32_t StraightWeight = 10;
    static constexpr int32_t DiagonalWeight = 14;
    static constexpr int32_t KeyStride = 4000;  // keys pack x below this: wider maps are refused
    // Nodes one query may create over all its tries; a query that needs more finds no route. A
    // 256 x 256 map searched in full twice fits.
    static constexpr size_t MaxNodes = size_t{1} << 17;
    // Maps of more cells than this (2048 x 2048) have no routes: the search keeps a table per cell.
    static constexpr int64_t MaxCells = int64_t{1} << 22;
    // The neighbour offsets in the order they are tried (it decides ties between equal F).
    static constexpr std::array<std::pair<int32_t, int32_t>, 8> Directions{
        {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

    std::shared_ptr<const CellGrid<bool>> Grid;  // true = blocked
    int32_t Width = 0;
    int32_t Height = 0;
    float StartX = 0;
    float StartY = 0;
    float GoalX = 0;
    float GoalY = 0;
    std::vector<Check*> OpenList;
    std::vector<Check*> ClosedList;
    std::vector<engine::Vector2> Blocked;  // occupied cells

    PathFinder() = default;
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    void Init(std::shared_ptr<const CellGrid<bool>> grid, int32_t width, int32_t height, float startX, float startY,
              float goalX, float goalY);
    // The route, start cell first and goal (or the goal's neighbour) last; none when there is none.
    // The occupied cells are copied from the current map's information under its lock.
    std::optional<Path> FindPath();
    // As FindPath, with the occupied cells given (tests and callers that already hold a copy).
    std::optional<Path> FindPathAvoiding(const std::vector<engine::Vector2>& occupied);
    void Reset();

    // The occupied cells of the current map, copied under the character table's lock.
    static std::vector<engine::Vector2> CopyOccupiedCells();
    // Nodes created by the last query (for the benchmark and tests).
    size_t NodesCreated() const { return nodesCreated_; }

private:
    std::optional<Path> Search(Check* start, int32_t goalX, int32_t goalY);
    Check* NewNode(int32_t x, int32_t y);
    Check* StartNode();
    bool InsideMap(int32_t x, int32_t y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
    bool GridBlocked(int32_t x, int32_t y) const { return Grid->At(x, y, true); }
    bool IsOccupied(int32_t x, int32_t y) const;
    static Path ChainToPath(const Check* node);

    // Open list order, kept with a tree of (F, slot) minima over its slots.
    void OpenPush(Check* node);
    Check* OpenTakeBest();
    void OpenUpdated(Check* node);
    void TreeSet(size_t slot);
    void ResetOpen(Check* start);

    std::deque<Check> storage_;  // every node of the query; addresses stay put
    std::vector<Check*> nodes_;  // cell index (x * Height + y) -> node of the current search
    std::vector<size_t> touched_;  // cells entered in nodes_ by the current search
    // Per subtree the smallest (F << 32 | slot) of its slots; empty slots hold EmptyKey. Grows with the
    // open list.
    std::vector<int64_t> tree_;
    size_t treeSize_ = 0;  // leaves
    static constexpr int64_t EmptyKey = INT64_MAX;
    void GrowTree();
    std::vector<bool> occupied_;  // by cell index, empty when no cell is occupied
    bool anyOccupied_ = false;
    size_t nodesCreated_ = 0;
    bool exhausted_ = false;    // the node budget ran out
    bool searchedOut_ = false;  // the last search emptied its open list
};
