/*
 * Keeps a scroll bar's value and size within 0 to 1 and mirrors them in the foreground's placement
 * over the background. Presses and drags arrive as messages, are turned into a value from the
 * touch's place along the background, and go through SetValue, which moves the foreground before
 * it tells the listener.
 */
#include "platform/ui/UIScrollBar.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

using engine::Vector3;

void UIScrollBar::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnPress", &UIScrollBar::OnPress);
    table.Add("OnDrag", &UIScrollBar::OnDrag);
}

void UIScrollBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 at value 1 neither moves nor notifies; a listener
    // that sets the current value again also ends here.
    if (value == value_) return;
    value_ = value;
    ForceUpdate();
    Changed();
}

void UIScrollBar::SetBarSize(float size) {
    size = std::clamp(size, 0.0f, 1.0f);
    if (locked_) {
        // The size stays, but listeners still hear of the attempt.
        Changed();
        return;
    }
    if (size == size_) return;
    size_ = size;
    ForceUpdate();
    Changed();
}

float UIScrollBar::alpha() const {
    if (foreground) return foreground->alpha();
    return background ? background->alpha() : 1.0f;
}

void UIScrollBar::SetAlpha(float alpha) {
    if (foreground) foreground->SetAlpha(alpha);
    if (background) background->SetAlpha(alpha);
}

void UIScrollBar::Changed() {
    if (!onChange) return;
    // A throwing listener is logged and stopped here, so the setter still returns normally with
    // its new value stored.
    try {
        onChange(*this);
    } catch (...) {
        engine::Debug::LogException("scroll bar change", std::current_exception());
    }
}

// The foreground is placed from the background's local position, which holds only while both share
// one parent space. Lengths are read from local scales.
void UIScrollBar::ForceUpdate() {
    if (!background || !foreground) return;
    engine::Transform* bg = background->transform();
    engine::Transform* fg = foreground->transform();
    const Vector3 bgScale = bg->localScale();
    const Vector3 bgPos = bg->localPosition();
    Vector3 fgScale = fg->localScale();
    const bool horizontal = direction == Direction::Horizontal;
    const float length = horizontal ? bgScale.x : bgScale.y;
    float thumb = horizontal ? fgScale.x : fgScale.y;
    // When locked, the foreground keeps its own scale and is only moved.
    if (!locked_) {
        thumb = length * size_;
        if (horizontal) {
            fgScale.x = thumb;
            fgScale.y = bgScale.y;
        } else {
            fgScale.y = thumb;
            fgScale.x = bgScale.x;
        }
        fg->SetLocalScale(fgScale);
    }
    // Both widgets are taken as centred on their positions.
    const float v = inverted ? 1 - value_ : value_;
    // Length 200 and size 0.25 give a thumb of 50 and a travel of 150, so the thumb's centre runs
    // from -75 to 75 around the background's.
    const float travel = std::max(0.0f, length - thumb);
    Vector3 p = fg->localPosition();
    if (horizontal) {
        p.x = bgPos.x - travel / 2 + travel * v;
        p.y = bgPos.y;
    } else {
        // Value 0 is the top.
        p.y = bgPos.y + travel / 2 - travel * v;
        p.x = bgPos.x;
    }
    fg->SetLocalPosition(p);
}

void UIScrollBar::ValueFromTouch() {
    engine::Camera* cam = UICamera::CurrentCamera();
    if (!cam || !background) return;
    const engine::Vector2 screen = UICamera::LastTouchPosition();
    const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::Transform* bg = background->transform();
    engine::Transform* parent = bg->parentPointer();
    // The background's local position and scale are expressed in its parent's space, so the touch
    // is brought there too.
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 s = bg->localScale(), p = bg->localPosition();
    const bool horizontal = direction == Direction::Horizontal;
    const float length = horizontal ? s.x : s.y;
    const float thumb = length * (locked_ ? 0 : size_);
    const float travel = length - thumb;
    // A size of 1 leaves no travel: the value stays, and the division below never meets zero.
    if (travel <= 0) return;
    // With a travel of 150, a touch 37.5 right of centre gives (37.5 + 75) / 150 = 0.75; touches
    // past the ends are clamped by SetValue.
    float v = horizontal ? (local.x - (p.x - travel / 2)) / travel : ((p.y + travel / 2) - local.y) / travel;
    SetValue(inverted ? 1 - v : v);
}

void UIScrollBar::OnPress(bool down) {
    if (down && isActiveAndEnabled()) ValueFromTouch();
}

void UIScrollBar::OnDrag(engine::Vector2) {
    if (isActiveAndEnabled()) ValueFromTouch();
}
