/*
 * Hover and press messages choose a colour, and TweenTo either applies it at once or records a
 * fade that Update advances each frame. The resting colour is read from the widget once, before
 * the first tint, and disabling the component puts it back.
 */
#include "platform/ui/UIButtonColor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIWidget.h"

void UIButtonColor::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnHover", &UIButtonColor::OnHover);
    table.Add("OnPress", &UIButtonColor::OnPress);
}

// Looks on the object itself first, then among its children; null when neither has a widget.
UIWidget* UIButtonColor::Widget() const {
    engine::GameObject* g = tweenTarget ? tweenTarget.get() : gameObject();
    if (auto w = g->GetComponent<UIWidget>()) return w.get();
    return g->GetComponentInChildren<UIWidget>().get();
}

engine::Color UIButtonColor::defaultColor() {
    // The flag is set even when no widget was found, so white then stays the default until
    // SetDefaultColor is called.
    if (!initialised_) {
        if (UIWidget* w = Widget()) default_ = w->color();
        initialised_ = true;
    }
    return default_;
}

void UIButtonColor::SetDefaultColor(engine::Color color) {
    initialised_ = true;
    default_ = color;
}

void UIButtonColor::OnHover(bool over) {
    if (!isActiveAndEnabled()) return;
    hovered_ = over;
    TweenTo(over ? hover : defaultColor());
}

void UIButtonColor::OnPress(bool down) {
    if (!isActiveAndEnabled()) return;
    // Releasing while still hovered goes back to the hover colour, not the resting one.
    TweenTo(down ? pressed : (hovered_ ? hover : defaultColor()));
}

void UIButtonColor::TweenTo(engine::Color color) {
    // Called for its side effect: a press passes its own colour, so without this the tint could
    // later be captured as the default.
    defaultColor();
    UIWidget* w = Widget();
    if (!w) return;
    if (duration <= 0) {
        w->SetColor(color);
        tweening_ = false;
        return;
    }
    // Starting from the current colour lets a new fade take over halfway through another without a
    // jump.
    from_ = w->color();
    to_ = color;
    elapsed_ = 0;
    tweening_ = true;
}

void UIButtonColor::Update() {
    if (!tweening_) return;
    UIWidget* w = Widget();
    if (!w) {
        tweening_ = false;
        return;
    }
    // Unscaled time keeps the fade running when game time is slowed or paused. With duration 0.2,
    // 0.05 s elapsed gives t = 0.25.
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float t = elapsed_ / duration;
    w->SetColor(engine::Color::Lerp(from_, to_, t));
    if (t >= 1) tweening_ = false;
}

void UIButtonColor::OnDisable() {
    // If no default was ever captured, the widget has not been tinted here and is left alone.
    if (initialised_)
        if (UIWidget* w = Widget()) w->SetColor(default_);
    tweening_ = false;
}
