/*
 * Keeps a value in 0..1 and draws it as the foreground's fill or scale and the thumb's place.
 * Touches become values in ValueFromTouch, SetValue limits and snaps them, and only a real change
 * goes on to the drawing, then onValueChange, then the named message.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"

UISlider* UISlider::current_ = nullptr;

void UISlider::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnPress", &UISlider::OnPress);
    table.Add("OnDrag", &UISlider::OnDrag);
}

engine::Vector2 UISlider::fullSize() {
    // Must be read before ForceUpdate first scales the foreground, or a shrunken size would pass
    // for the full one. Without a foreground, the next call tries again.
    if (!haveFullSize_ && foreground) {
        const auto s = foreground->localScale();
        fullSize_ = {s.x, s.y};
        haveFullSize_ = true;
    }
    return fullSize_;
}

void UISlider::SetValue(float value) {
    // Clamping lets NaN through, so non-finite input becomes 0 first; that includes positive
    // infinity.
    value = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    // Steps count both ends: with 5 of them, 0.6 becomes 2.4, rounds to 2 and gives 0.5.
    if (numberOfSteps > 1) value = std::round(value * (numberOfSteps - 1)) / (numberOfSteps - 1);
    // Compared after snapping, so dragging within one step announces nothing.
    if (value == value_) return;
    value_ = value;
    ForceUpdate();
    // A listener may set another slider; putting the previous one back keeps current() right for
    // the rest of the outer notification.
    UISlider* previous = current_;
    current_ = this;
    try {
        if (onValueChange) onValueChange(value_);
    } catch (...) {
        engine::Debug::LogException("slider change", std::current_exception());
    }
    if (eventReceiver && !functionName.empty()) UICamera::Notify(eventReceiver.get(), functionName.c_str(), value_);
    current_ = previous;
}

void UISlider::ForceUpdate() {
    if (!foreground) return;
    const engine::Vector2 full = fullSize();
    if (auto sprite = foreground->GetComponent<UISprite>(); sprite && sprite->type() == UISprite::Type::Filled) {
        sprite->SetFillAmount(value_);
    } else {
        auto s = foreground->localScale();
        if (direction == Direction::Horizontal)
            s.x = full.x * value_;
        else
            s.y = full.y * value_;
        foreground->SetLocalScale(s);
    }
    if (thumb) {
        auto p = thumb->localPosition();
        const auto fp = foreground->localPosition();
        if (direction == Direction::Horizontal)
            p.x = fp.x + full.x * value_;
        else
            p.y = fp.y + full.y * value_;
        thumb->SetLocalPosition(p);
    }
}

void UISlider::ValueFromTouch() {
    engine::Camera* cam = UICamera::CurrentCamera();
    if (!cam || !foreground) return;
    const engine::Vector2 screen = UICamera::LastTouchPosition();
    const engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Measured in the parent's space, because the foreground's own space changes with the value.
    // With the foreground at 20 and a full size of 200, a touch at 70 gives 0.25.
    engine::Transform* parent = foreground->parentPointer();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    const engine::Vector2 full = fullSize();
    const auto fp = foreground->localPosition();
    // The foreground grows from its left (or bottom) edge at its position.
    if (direction == Direction::Horizontal && full.x > 0) SetValue((local.x - fp.x) / full.x);
    if (direction == Direction::Vertical && full.y > 0) SetValue((local.y - fp.y) / full.y);
}

void UISlider::OnPress(bool down) {
    if (down && isActiveAndEnabled()) ValueFromTouch();
}

void UISlider::OnDrag(engine::Vector2) {
    if (isActiveAndEnabled()) ValueFromTouch();
}
