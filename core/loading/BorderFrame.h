#pragma once
// Lays out a frame of nine interface parts (centre, four corners, four edges) and two optional
// ornaments for a width and a height, through the parts' local positions and scales. The origin is the
// top-left corner, y grows upwards, so the frame covers y from 0 down to -Height. Edges overlap their
// corners by 10 units at each end (the top edge by 15), so no gap shows between the pieces. A widget
// is drawn at the size its transform's scale gives.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIWidget;

class BorderFrame : public engine::MonoBehaviour {
public:
    using Part = engine::Ref<UIWidget>;

    Part Centre, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight;
    Part TopOrnament, CornerOrnament;  // optional
    float Width = 0.0f;
    float Height = 0.0f;
    bool AutoLayout = true;

    static void DescribeMessages(engine::MessageTable& table);

    // The standard layout; nothing while AutoLayout is false. A missing part is skipped.
    void Layout();
    // Thin edges (5 units), with the parts' pivots set first (0 top-left, 2 top-right, 6 bottom-left,
    // 8 bottom-right); ignores AutoLayout and the ornaments.
    void LayoutThin();
};
