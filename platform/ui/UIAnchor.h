#pragma once
// Keeps its object at a side or corner of a camera's view, plus an offset in shares of the view size.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Camera;
}

class UIAnchor : public engine::MonoBehaviour {
public:
    enum class Side { BottomLeft = 0, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    // Null: the interface camera that draws the object's layer.
    engine::Camera* uiCamera = nullptr;
    Side side = Side::Center;
    engine::Vector2 relativeOffset;
    bool runOnlyOnce = false;

    void SetSide(int value) { side = static_cast<Side>(value < 0 || value > 8 ? 8 : value); }
    // Places the object now.
    void Reposition();
    static void DescribeMessages(engine::MessageTable&) {}

protected:
    void Start() override { Reposition(); }
    void Update() override;
};
