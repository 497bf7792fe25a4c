#pragma once
// Where two pictures of the gallery's 800 x 480 screen differ (one read with an object, one without it:
// GalleryStage::ScreenWithout), as the box a person sees that object take, in pixels from the top left.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/backend/RenderTypes.h"

namespace ui::testing {

struct ChangedBox {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool drawn() const { return left >= 0; }
    float middleX() const { return (left + right) / 2.0f; }
};

inline ChangedBox ChangedBetween(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b, int width = 800, int height = 480) {
    ChangedBox box;
    if (a.size() != b.size()) return box;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].r == b[i].r && a[i].g == b[i].g && a[i].b == b[i].b) continue;
        // The capture's rows count from the bottom.
        const int x = static_cast<int>(i % static_cast<size_t>(width)), y = height - 1 - static_cast<int>(i / static_cast<size_t>(width));
        if (!box.drawn()) box = {x, y, x, y};
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
    return box;
}

// Whether `caption` stands on the row of `value`, just before it (within `gap` pixels): the word it is
// read by.
inline bool JustBefore(const ChangedBox& caption, const ChangedBox& value, int gap = 30) {
    return caption.drawn() && value.drawn() && caption.right < value.left && caption.right > value.left - gap && caption.top <= value.bottom &&
           value.top <= caption.bottom;
}

}  // namespace ui::testing
