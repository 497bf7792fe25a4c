#pragma once
// Lays out a frame of nine interface parts (centre, four corners, four edges) and two optional
// ornaments for a width and a height, through the parts' local positions and scales. The origin is the
// top-left corner, y grows upwards, so the frame covers y from 0 down to -Height. Edges overlap their
// corners by 10 units at each end (the top edge by 15), so no gap shows between the pieces.
//
// The parts are the widgets' transforms; LayoutThin sets the widgets' pivots through SetPivot, which
// the interface kit wires to its widgets (pivot codes: 0 top-left, 2 top-right, 6 bottom-left,
// 8 bottom-right).
#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class BorderFrame : public engine::MonoBehaviour {
public:
    using Part = engine::Ref<engine::Transform>;

    Part Centre, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight;
    Part TopOrnament, CornerOrnament;  // optional
    float Width = 0.0f;
    float Height = 0.0f;
    bool AutoLayout = true;
    std::function<void(engine::Transform& part, int pivot)> SetPivot;

    static void DescribeMessages(engine::MessageTable& table);

    // The standard layout; nothing while AutoLayout is false. A missing part is skipped.
    void Layout();
    // Thin edges (5 units), with the parts' pivots set first; ignores AutoLayout and the ornaments.
    void LayoutThin();
};
