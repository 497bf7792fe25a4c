/*
 * Reads the corners' current scales as their sizes and fits the edges between them. Both layouts
 * write through helpers that skip a missing part, and they count its size and position as zero.
 * Later statements read what earlier ones wrote, such as the left edge's scale and the top right
 * corner's position, so their order matters.
 */
#include "core/loading/BorderFrame.h"

#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIWidget.h"

namespace {

using engine::Vector3;

Vector3 S(const BorderFrame::Part& p) { return p ? p->transform()->localScale() : Vector3{0, 0, 0}; }
Vector3 L(const BorderFrame::Part& p) { return p ? p->transform()->localPosition() : Vector3{0, 0, 0}; }
void Place(const BorderFrame::Part& p, Vector3 v) {
    if (p) p->transform()->SetLocalPosition(v);
}
void Scale(const BorderFrame::Part& p, Vector3 v) {
    if (p) p->transform()->SetLocalScale(v);
}

}  // namespace

void BorderFrame::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("Layout", &BorderFrame::Layout);
    table.Add("LayoutThin", &BorderFrame::LayoutThin);
}

void BorderFrame::Layout() {
    if (!AutoLayout) return;
    const float W = Width;
    const float H = Height;
    Scale(Centre, {W, H, 1});
    Place(Centre, {0, 0, 0});
    Place(TopLeft, {0, 0, 0});
    Place(Left, {0, 10 - S(TopLeft).y, 0});
    // With a height of 200 and corners 30 high, the edge starts at y = -20 and is 200 - 30 - 30 +
    // 20 = 160 long, so it ends at -180, 10 units into the lower corner.
    Scale(Left, {S(Left).x, H - S(TopLeft).y - S(BottomLeft).y + 20, 0});
    Place(BottomLeft, {0, -H, 1});
    Place(Bottom, {S(BottomLeft).x - 10, -H, 0});
    Scale(Bottom, {W - S(BottomLeft).x - S(BottomRight).x + 20, S(Bottom).y, 1});
    Place(BottomRight, {W, -H, 0});
    Place(Right, {W, -H + S(BottomRight).y - 10, 0});
    // Reuses the length just computed for the left edge, which fits when the right corners are as
    // high as the left ones.
    Scale(Right, {S(Right).x, S(Left).y, S(Left).z});
    Place(TopRight, {W, 0, 0});
    Place(Top, {L(TopRight).x - S(TopRight).x + 15, 0, 0});
    Scale(Top, {W - S(TopRight).x - S(TopLeft).x + 30, S(Top).y, 1});
    Place(CornerOrnament, {W - 4, -6, 0});
    Place(TopOrnament, {W / 2, -10, 0});
    // The centre loses 10 units of height and moves down by 10, so its lower edge stays at
    // -Height. The full height is set again at the start of each call, so repeated layouts do not
    // shrink it further.
    Scale(Centre, {S(Centre).x, S(Centre).y - 10, 1});
    Place(Centre, {0, -10, 0});
}

void BorderFrame::LayoutThin() {
    const float W = Width;
    const float H = Height;
    const std::pair<const Part*, int> pivots[] = {{&Centre, 0}, {&Bottom, 6},      {&BottomLeft, 6},
                                                   {&Left, 2},   {&TopLeft, 0},     {&BottomRight, 8},
                                                   {&Right, 6},  {&TopRight, 2},    {&Top, 2}};
    for (const auto& [part, pivot] : pivots) {
        if (*part) (*part)->SetPivot(pivot);
    }
    Scale(Centre, {W, H, 1});
    Place(Centre, {0, 0, 0});
    Place(TopLeft, {0, 0, 0});
    Place(Left, {0, 10 - S(TopLeft).y, 0});
    // Here the length goes into x and the thickness into y, the reverse of the side edges in
    // Layout.
    Scale(Left, {H - S(TopLeft).y - S(BottomLeft).y + 20, 5, 1});
    Place(BottomLeft, {0, -H, 1});
    Place(Bottom, {S(BottomLeft).x - 10, -H, 0});
    Scale(Bottom, {W - S(BottomLeft).x - S(BottomRight).x + 20, 5, 1});
    Place(BottomRight, {W, -H, 0});
    Place(Right, {W, -H + S(BottomRight).y - 10, 0});
    Scale(Right, S(Left));
    Place(TopRight, {W, 0, 0});
    Place(Top, {L(TopRight).x - S(TopRight).x + 15, 0, 0});
    // The top edge hangs from its right end: with a width of 300 and corners 30 wide it is placed
    // at x = 285 and is 270 long, reaching back to x = 15.
    Scale(Top, {W - S(TopRight).x - S(TopLeft).x + 30, 5, 1});
}
