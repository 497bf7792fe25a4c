/*
 * Places the transform's children in cells by setting their local positions, once at start and
 * again when Reposition is called or repositionNow is found set in Update.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"

void UIGrid::DescribeMessages(engine::MessageTable& table) { table.Add("Reposition", &UIGrid::Reposition); }

void UIGrid::Update() {
    if (!repositionNow) return;
    repositionNow = false;
    Reposition();
}

void UIGrid::Reposition() {
    std::vector<engine::Transform*> children;
    for (engine::Transform* c : transform()->children()) {
        if (hideInactive && !c->gameObject()->activeSelf()) continue;
        // A child awaiting destruction is still in the list; passing it over lets the others close
        // the gap.
        if (c->gameObject()->destroyPending()) continue;
        children.push_back(c);
    }
    if (sorted)
        std::stable_sort(children.begin(), children.end(),
                         [](engine::Transform* a, engine::Transform* b) { return a->name() < b->name(); });
    int x = 0, y = 0;
    for (engine::Transform* c : children) {
        // Depth is kept, only x and y are set.
        const float z = c->localPosition().z;
        if (arrangement == Arrangement::Horizontal)
            c->SetLocalPosition({cellWidth * x, -cellHeight * y, z});
        else
            c->SetLocalPosition({cellWidth * y, -cellHeight * x, z});
        // With maxPerLine 3, the fourth child gets x 0, y 1; with 0 the line never breaks.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
}
