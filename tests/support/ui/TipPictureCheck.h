#pragma once
// Where a goods tip's picture stands in its frame, read off the laid-out tree: inside the frame clear of
// its drawn edge on every side, the quality frame hung on the frame centred on it, and the words beside
// it rather than under it. Each fault one line; empty when the pane reads right.
#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "windows/widgets/TextFrame.h"

namespace ui::testing {

struct PaneBox {
    float left = 0, right = 0, bottom = 0, top = 0;
    std::string Text() const {
        return "(" + std::to_string(left) + ", " + std::to_string(bottom) + ") to (" + std::to_string(right) + ", " + std::to_string(top) + ")";
    }
};

// The widget's drawn rectangle in `space`.
inline PaneBox BoxIn(const engine::Transform& space, UIWidget& widget) {
    engine::Vector2 min, max;
    widget.LocalCorners(min, max);
    const engine::Vector3 a = space.InverseTransformPoint(widget.transform()->TransformPoint({min.x, min.y, 0}));
    const engine::Vector3 b = space.InverseTransformPoint(widget.transform()->TransformPoint({max.x, max.y, 0}));
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// The frame's drawn edge is 14 of its 400 units; a clear margin is 6 more.
inline std::string TipPictureFaults(TextFrame& frame, float margin = 20) {
    if (!frame.Centre || !frame.Picture) return "the pane has no centre or no picture";
    const engine::Transform& space = *frame.transform();
    auto centre = frame.Centre->gameObject()->GetComponent<UIWidget>();
    if (!centre) return "the pane's centre draws nothing";
    const PaneBox f = BoxIn(space, *centre);
    const PaneBox p = BoxIn(space, *frame.Picture);
    std::string faults;
    if (p.left < f.left + margin || p.right > f.right - margin || p.bottom < f.bottom + margin || p.top > f.top - margin)
        faults += "the picture " + p.Text() + " is not inside the frame " + f.Text() + " by " + std::to_string(margin) + "\n";
    for (engine::Transform* child : space.children()) {
        if (child->gameObject()->name() != "QualityFrame") continue;
        auto square = child->gameObject()->GetComponent<UIWidget>();
        if (!square) continue;
        const PaneBox q = BoxIn(space, *square);
        const float dx = (q.left + q.right) / 2 - (p.left + p.right) / 2, dy = (q.bottom + q.top) / 2 - (p.bottom + p.top) / 2;
        if (std::abs(dx) > 1 || std::abs(dy) > 1) faults += "the quality frame " + q.Text() + " stands off the picture " + p.Text() + "\n";
    }
    if (frame.Label && !frame.Label->text().empty()) {
        // The words' first line, where the label starts: beside the picture or below it.
        const engine::Vector3 at = space.InverseTransformPoint(frame.Label->transform()->position());
        const bool level = at.y > p.bottom && at.y - frame.Label->transform()->localScale().y < p.top;
        if (level && at.x < p.right && at.x > p.left - 1) faults += "the words start at " + std::to_string(at.x) + ", under the picture " + p.Text() + "\n";
    }
    return faults;
}

}  // namespace ui::testing
