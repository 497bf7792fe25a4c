#pragma once
// A two-dimensional layer of per-cell values, indexed [x, y]. Reads outside the layer give the fallback,
// so cell queries never index past it.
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
        if (Contains(x, y)) cells_[Index(x, y)] = value;
    }

private:
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
    }
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<T> cells_;  // x-major: the cells of one column are adjacent
};
