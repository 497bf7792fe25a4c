#pragma once
// Makes the content of a clipping panel draggable: the panel's transform moves with the drag and its
// clip range the other way, momentum carries on after release, and content dragged past the clip
// springs back inside when the restriction is on. Scroll bars follow and steer the position.
#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class UIPanel;
class UIScrollBar;

class UIScrollPanel : public engine::MonoBehaviour {
public:
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    // Which axes move: (1, 0, 0) scrolls sideways, (0, 1, 0) up and down.
    engine::Vector3 scale{1, 1, 0};
    float momentumAmount = 35;
    float scrollWheelFactor = 0;
    // Where ResetPosition puts the view: (0, 0) top-left of the content, (1, 1) its bottom-right.
    engine::Vector2 relativePositionOnReset;
    engine::Ref<UIScrollBar> horizontalScrollBar;
    engine::Ref<UIScrollBar> verticalScrollBar;
    std::function<void()> onDragFinished;
    // After every move of the content (drags, momentum, bars, springs back), for what stands beside it.
    std::function<void()> onMoved;

    UIPanel* panel();
    // Content bounds in the panel's space (min, max); false when there is no content.
    bool Bounds(engine::Vector2& min, engine::Vector2& max);
    // The move that would bring the content back within the clip range, along the axes drags move.
    engine::Vector2 ConstrainOffset();
    // Whether a drag moves anything: along some axis that scrolls, and whose content is larger than the
    // view when content that fits does not drag.
    bool shouldMove();
    // Whether the content is larger than the view along x (horizontal) or y: there is something to scroll.
    bool ScrollsAlong(bool horizontal);
    // Shows each of its bars only while there is something to scroll along its axis: a full thumb beside
    // content that fits tells a person there is more to see.
    void ShowBarsWhereTheyScroll();
    // Gives this panel `bar` to steer up and down (none: it lets its bar go). A bar it hid gets its
    // pictures back first, so panels that take turns with one bar (one list shown at a time) share it.
    void SetVerticalScrollBar(engine::Ref<UIScrollBar> bar);
    // Whether a scroll panel under `root` steers `bar` and has something to scroll along it.
    static bool BarScrolls(const UIScrollBar& bar, engine::GameObject& root);

    void Press(bool pressed);
    void Drag(engine::Vector2 screenDelta);
    void Scroll(float delta);
    void MoveRelative(engine::Vector3 offset);
    // Brings content back inside the clip: at once, or by spring when the drag effect springs.
    bool RestrictWithinBounds(bool instant);
    // Puts the view at (x, y) of the content's travel, 0..1 each.
    void SetDragAmount(float x, float y, bool updateScrollbars = true);
    void ResetPosition();
    void UpdateScrollbars();
    void DisableSpring();

    bool pressed() const { return pressed_; }
    engine::Vector3 momentum() const { return momentum_; }

    void OnPress(bool down) { Press(down); }
    void OnDrag(engine::Vector2 delta) { Drag(delta); }
    void OnScroll(float delta) { Scroll(delta); }
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool MovesAlong(float axisScale, float content, float view) const;
    // How much larger the content is than the view along each axis; false when there is no content.
    bool Overflow(engine::Vector2& over);
    void WireScrollBars();
    void OnScrollBarChange(UIScrollBar& bar);

    // A bar hidden while there is nothing to scroll, with its pictures' own alpha to give back.
    struct HiddenBar {
        bool hidden = false;
        float alpha[2] = {1, 1};
    };
    HiddenBar hiddenBars_[2];
    bool pressed_ = false;
    engine::Vector3 momentum_;
    bool updatingBars_ = false;
    bool wired_ = false;
};

// On a cell inside a scroll panel: passes the cell's presses and drags on to the panel.
class UIScrollPanelDragRelay : public engine::MonoBehaviour {
public:
    engine::Ref<UIScrollPanel> draggablePanel;

    void OnPress(bool down);
    void OnDrag(engine::Vector2 delta);
    void OnScroll(float delta);
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Start() override;
};
