/*
 * Measures widgets and colliders as flat boxes in a chosen space, so that boxes from different
 * parents can be compared. OfWidget and OfCollider find two opposite corners in the object's own
 * space, and Between carries these over. OfSubtree collects widgets for OfWidgets, which filters
 * them through Counts before measuring.
 */
#include "windows/widgets/DrawnBoxes.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"

namespace drawn {

Box Box::Joined(const Box& other) const {
    return {std::min(left, other.left), std::max(right, other.right), std::min(bottom, other.bottom), std::max(top, other.top)};
}

Box Between(const engine::Transform& from, engine::Vector3 a, engine::Vector3 b, const engine::Transform* space) {
    // The corners go through world space, which is also the result's space when none is given.
    engine::Vector3 p = from.TransformPoint(a), q = from.TransformPoint(b);
    if (space) p = space->InverseTransformPoint(p), q = space->InverseTransformPoint(q);
    // Sorted again after the transforms, since a negative scale swaps the corners; left stays at
    // or below right, and bottom at or below top.
    return {std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y), std::max(p.y, q.y)};
}

Box OfWidget(const UIWidget& widget, const engine::Transform* space) {
    engine::Vector2 min, max;
    widget.LocalCorners(min, max);
    return Between(*widget.transform(), {min.x, min.y, 0}, {max.x, max.y, 0}, space);
}

Box OfCollider(const engine::BoxCollider& collider, const engine::Transform* space) {
    const engine::Vector3 c = collider.center(), s = collider.size();
    // A centre of 10 and a size of 4 span 8 to 12.
    return Between(*collider.transform(), {c.x - s.x / 2, c.y - s.y / 2, 0}, {c.x + s.x / 2, c.y + s.y / 2, 0}, space);
}

bool Counts(const UIWidget& widget, Shown which) {
    if (which == Shown::All) return true;
    if (widget.alpha() <= 0) return false;
    if (which == Shown::WithWords)
        if (auto* label = dynamic_cast<const UILabel*>(&widget); label && label->text().empty()) return false;
    return true;
}

std::vector<Box> OfWidgets(const std::vector<engine::Ref<UIWidget>>& widgets, Shown which, const engine::Transform* space, float least) {
    std::vector<Box> boxes;
    for (const auto& w : widgets) {
        if (!w || !Counts(*w, which)) continue;
        const Box b = OfWidget(*w, space);
        // With the default of 0 even an empty box is kept.
        if (least > 0 && b.Thin(least)) continue;
        boxes.push_back(b);
    }
    return boxes;
}

std::vector<Box> OfSubtree(const engine::GameObject& root, Shown which, const engine::Transform* space, float least) {
    return OfWidgets(root.GetComponentsInChildren<UIWidget>(false), which, space, least);
}

}  // namespace drawn
