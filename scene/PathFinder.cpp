#include "scene/PathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "core/GameGlobals.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"

namespace {

// The connected areas of a grid's open cells (eight neighbours, as routes step), labelled once per grid
// contents and kept until the grid changes. A search can only end on a cell that is open in an area the
// start touches, or on a blocked cell beside one; any other goal is known to have no route without
// searching (the occupied cells only take cells away).
struct GridAreas {
    uint64_t revision = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> label;  // by cell index (x * height + y); 0 = blocked

    void Build(const CellGrid<bool>& grid) {
        revision = grid.Revision();
        width = grid.Width();
        height = grid.Height();
        // Labelled on a copy with a blocked border, so that neighbours are plain index steps.
        const int32_t stride = height + 2;
        const size_t padded = static_cast<size_t>(width + 2) * static_cast<size_t>(stride);
        std::vector<int32_t> work(padded, -1);  // -1 blocked, 0 open and not yet labelled
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y)
                if (!grid.At(x, y, true)) work[static_cast<size_t>(x + 1) * stride + static_cast<size_t>(y + 1)] = 0;
        const int32_t steps[8] = {-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
        std::vector<int32_t> stack;
        int32_t next = 0;
        for (size_t at = 0; at < padded; ++at) {
            if (work[at] != 0) continue;
            work[at] = ++next;
            stack.assign(1, static_cast<int32_t>(at));
            while (!stack.empty()) {
                const int32_t cell = stack.back();
                stack.pop_back();
                for (const int32_t step : steps) {
                    int32_t& l = work[static_cast<size_t>(cell + step)];
                    if (l != 0) continue;
                    l = next;
                    stack.push_back(cell + step);
                }
            }
        }
        label.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y)
                label[Index(x, y)] = std::max(work[static_cast<size_t>(x + 1) * stride + static_cast<size_t>(y + 1)], 0);
    }
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    }
};

// The areas of the grid last searched (the current map's, in the game). Main thread.
const GridAreas& AreasOf(const CellGrid<bool>& grid) {
    static GridAreas areas;
    if (areas.revision != grid.Revision() || areas.width != grid.Width() || areas.height != grid.Height())
        areas.Build(grid);
    return areas;
}

}  // namespace

void PathFinder::Init(std::shared_ptr<const CellGrid<bool>> grid, int32_t width, int32_t height, float startX,
                      float startY, float goalX, float goalY) {
    Grid = std::move(grid);
    Width = width;
    Height = height;
    StartX = startX;
    StartY = startY;
    GoalX = goalX;
    GoalY = goalY;
}

std::vector<engine::Vector2> PathFinder::CopyOccupiedCells() {
    std::vector<engine::Vector2> cells;
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterMapInfo> map = session ? session->MapInfo.Get() : nullptr;
    if (!map) return cells;
    // The receive thread writes the list under the character table's lock; copy it under the same lock.
    std::lock_guard lock(map->Monitor());
    cells.reserve(map->OccupiedCells.size());
    for (const auto& [x, y] : map->OccupiedCells) cells.push_back({static_cast<float>(x), static_cast<float>(y)});
    return cells;
}

std::optional<PathFinder::Path> PathFinder::FindPath() { return FindPathAvoiding(CopyOccupiedCells()); }

std::optional<PathFinder::Path> PathFinder::FindPathAvoiding(const std::vector<engine::Vector2>& occupied) {
    if (!Grid) return std::nullopt;
    // Keys pack x below the stride; a wider map (or an empty one) has no routes.
    if (Width <= 0 || Height <= 0 || Width >= KeyStride) return std::nullopt;
    if (static_cast<int64_t>(Width) * Height > MaxCells) return std::nullopt;

    storage_.clear();
    nodesCreated_ = 0;
    exhausted_ = false;
    const size_t cells = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    nodes_.assign(cells, nullptr);
    touched_.clear();
    treeSize_ = 1024;
    tree_.assign(treeSize_ * 2, EmptyKey);

    Check* start = StartNode();
    OpenList.clear();
    ClosedList.clear();
    OpenPush(start);
    Blocked = occupied;
    anyOccupied_ = false;
    occupied_.assign(Blocked.empty() ? 0 : cells, false);
    for (const engine::Vector2& cell : Blocked) {
        const int32_t x = static_cast<int32_t>(cell.x);
        const int32_t y = static_cast<int32_t>(cell.y);
        if (!InsideMap(x, y)) continue;  // an occupied cell off the map changes nothing
        occupied_[static_cast<size_t>(x) * static_cast<size_t>(Height) + static_cast<size_t>(y)] = true;
        anyOccupied_ = true;
    }

    const int32_t goalX = static_cast<int32_t>(GoalX);
    const int32_t goalY = static_cast<int32_t>(GoalY);
    // The areas the start's first steps enter; a search reaches no cell outside them but the target.
    const GridAreas& areas = AreasOf(*Grid);
    auto areaAt = [&](int32_t x, int32_t y) {
        return Grid->Contains(x, y) ? areas.label[areas.Index(x, y)] : 0;
    };
    std::vector<int32_t> startAreas;
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy)
            if (const int32_t a = areaAt(start->X + dx, start->Y + dy); a != 0) startAreas.push_back(a);
    auto inStartArea = [&](int32_t x, int32_t y) {
        const int32_t a = areaAt(x, y);
        return a != 0 && std::find(startAreas.begin(), startAreas.end(), a) != startAreas.end();
    };
    // False only when a search for (x, y) would run out without meeting it.
    auto mayReach = [&](int32_t x, int32_t y) {
        if (std::abs(x - start->X) <= 1 && std::abs(y - start->Y) <= 1) return true;
        if (areaAt(x, y) != 0) return inStartArea(x, y);
        for (int32_t dx = -1; dx <= 1; ++dx)
            for (int32_t dy = -1; dy <= 1; ++dy)
                if (inStartArea(x + dx, y + dy)) return true;
        return false;
    };
    if (!IsOccupied(goalX, goalY)) {
        // A goal no route reaches: the search would expand every cell the start reaches, and then,
        // the goal being inside the map, none of its neighbours is reachable either.
        if (InsideMap(start->X, start->Y) && InsideMap(goalX, goalY) && !mayReach(goalX, goalY)) return std::nullopt;
        if (std::optional<Path> path = Search(start, goalX, goalY)) return path;
        // Every cell the start reaches was expanded without meeting the goal, which is accepted even
        // when blocked: none of its open neighbours can be reached either.
        if (searchedOut_ && InsideMap(goalX, goalY)) return std::nullopt;
    }
    for (int32_t dx = -1; dx <= 1 && !exhausted_; ++dx) {
        for (int32_t dy = -1; dy <= 1 && !exhausted_; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int32_t x = goalX + dx;
            const int32_t y = goalY + dy;
            if (!InsideMap(x, y) || !Grid->Contains(x, y) || GridBlocked(x, y) || IsOccupied(x, y)) continue;
            if (!mayReach(x, y)) continue;  // that search would find nothing
            ResetOpen(start);
            ClosedList.clear();
            if (std::optional<Path> path = Search(start, x, y)) return path;
        }
    }
    return std::nullopt;
}

void PathFinder::Reset() {
    for (Check* node : OpenList) node->Parent = nullptr;
    for (Check* node : ClosedList) node->Parent = nullptr;
    for (Check& node : storage_) node.Parent = nullptr;
    OpenList.clear();
    ClosedList.clear();
    storage_.clear();
    nodes_.clear();
    touched_.clear();
    tree_.clear();
    Grid.reset();
    StartX = StartY = GoalX = GoalY = 0;
}

Check* PathFinder::StartNode() {
    storage_.emplace_back();
    Check* start = &storage_.back();
    start->X = static_cast<int32_t>(StartX);
    start->Y = static_cast<int32_t>(StartY);
    start->Key = start->X + KeyStride * start->Y;
    ++nodesCreated_;
    return start;
}

Check* PathFinder::NewNode(int32_t x, int32_t y) {
    if (nodesCreated_ >= MaxNodes) {
        exhausted_ = true;
        return nullptr;
    }
    storage_.emplace_back();
    Check* node = &storage_.back();
    node->X = x;
    node->Y = y;
    node->Key = x + KeyStride * y;
    ++nodesCreated_;
    return node;
}

bool PathFinder::IsOccupied(int32_t x, int32_t y) const {
    return anyOccupied_ && InsideMap(x, y) &&
           occupied_[static_cast<size_t>(x) * static_cast<size_t>(Height) + static_cast<size_t>(y)];
}

PathFinder::Path PathFinder::ChainToPath(const Check* node) {
    Path path;
    for (; node; node = node->Parent) path.push_back({static_cast<float>(node->X), static_cast<float>(node->Y)});
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<PathFinder::Path> PathFinder::Search(Check* start, int32_t goalX, int32_t goalY) {
    searchedOut_ = false;
    if (!InsideMap(start->X, start->Y) || !InsideMap(goalX, goalY)) return std::nullopt;
    for (size_t cell : touched_) nodes_[cell] = nullptr;
    touched_.clear();
    // The start is a node of the search too, so no route leads back through it.
    const size_t startCell = static_cast<size_t>(start->X) * static_cast<size_t>(Height) + static_cast<size_t>(start->Y);
    nodes_[startCell] = start;
    touched_.push_back(startCell);
    const int32_t goalKey = goalX + KeyStride * goalY;

    while (!OpenList.empty()) {
        Check* node = OpenTakeBest();
        if (node->Key == goalKey) return ChainToPath(node);
        for (const auto& [ox, oy] : Directions) {
            const int32_t x = node->X + ox;
            const int32_t y = node->Y + oy;
            if (!InsideMap(x, y) || IsOccupied(x, y)) continue;
            const bool isGoal = x == goalX && y == goalY;
            if (GridBlocked(x, y) && !isGoal) continue;
            const size_t cell = static_cast<size_t>(x) * static_cast<size_t>(Height) + static_cast<size_t>(y);
            if (Check* known = nodes_[cell]) {
                if (node->G + StepCost < known->G) {
                    known->Parent = node;
                    known->G = node->G + StepCost;
                    known->F = known->G + known->H;
                    if (known->OpenSlot >= 0) OpenUpdated(known);
                }
                continue;
            }
            Check* next = NewNode(x, y);
            if (!next) return std::nullopt;
            next->G = node->G + StepCost;
            const int32_t dx = std::abs(x - goalX);
            const int32_t dy = std::abs(y - goalY);
            const int32_t m = std::min(dx, dy);
            next->H = DiagonalWeight * m + StraightWeight * (dx + dy - 2 * m);
            next->F = next->G + next->H;
            next->Parent = node;
            OpenPush(next);
            nodes_[cell] = next;
            touched_.push_back(cell);
        }
        ClosedList.push_back(node);
    }
    searchedOut_ = true;
    return std::nullopt;
}

// ---- Open list

void PathFinder::OpenPush(Check* node) {
    if (OpenList.size() >= treeSize_) GrowTree();
    node->OpenSlot = static_cast<int32_t>(OpenList.size());
    OpenList.push_back(node);
    TreeSet(static_cast<size_t>(node->OpenSlot));
}

Check* PathFinder::OpenTakeBest() {
    const size_t best = static_cast<size_t>(tree_[1] & 0xFFFFFFFF);
    Check* node = OpenList[best];
    const size_t last = OpenList.size() - 1;
    OpenList[best] = OpenList[last];
    OpenList[best]->OpenSlot = static_cast<int32_t>(best);
    OpenList.pop_back();
    TreeSet(last);
    if (best < last) TreeSet(best);
    node->OpenSlot = -1;
    return node;
}

void PathFinder::OpenUpdated(Check* node) { TreeSet(static_cast<size_t>(node->OpenSlot)); }

void PathFinder::TreeSet(size_t slot) {
    size_t at = treeSize_ + slot;
    // Equal F: the smaller slot, the first in list order, wins.
    tree_[at] = slot < OpenList.size() ? (static_cast<int64_t>(OpenList[slot]->F) << 32) | static_cast<int64_t>(slot)
                                       : EmptyKey;
    for (at >>= 1; at >= 1; at >>= 1) tree_[at] = std::min(tree_[2 * at], tree_[2 * at + 1]);
}

void PathFinder::GrowTree() {
    treeSize_ *= 2;
    tree_.assign(treeSize_ * 2, EmptyKey);
    for (size_t slot = 0; slot < OpenList.size(); ++slot) {
        tree_[treeSize_ + slot] = (static_cast<int64_t>(OpenList[slot]->F) << 32) | static_cast<int64_t>(slot);
    }
    for (size_t at = treeSize_ - 1; at >= 1; --at) tree_[at] = std::min(tree_[2 * at], tree_[2 * at + 1]);
}

void PathFinder::ResetOpen(Check* start) {
    for (Check* node : OpenList) node->OpenSlot = -1;
    OpenList.clear();
    std::fill(tree_.begin(), tree_.end(), EmptyKey);
    OpenPush(start);
}
