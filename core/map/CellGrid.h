#pragma once
// A two-dimensional layer of per-cell values, indexed [x, y]. Reads outside the layer give the fallback,
// so cell queries never index past it.
#include <atomic>
#include <cstdint>
#include <vector>

template <class T>
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int32_t width, int32_t height, T initial = T{})
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
          cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), initial) {}

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    T At(int32_t x, int32_t y, T fallback = T{}) const { return Contains(x, y) ? cells_[Index(x, y)] : fallback; }
    void Set(int32_t x, int32_t y, T value) {
        if (!Contains(x, y)) return;
        const size_t at = Index(x, y);
        if (cells_[at] == value) return;
        cells_[at] = value;
        revision_ = NextRevision();
    }
    // Unique to these contents among every grid of this type (a copy shares it until either changes):
    // what is derived from a grid, such as the route finder's connected areas, is kept by it.
    uint64_t Revision() const { return revision_; }

private:
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
    }
    static uint64_t NextRevision() {
        static std::atomic<uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<T> cells_;  // x-major: the cells of one column are adjacent
    uint64_t revision_ = NextRevision();
};
