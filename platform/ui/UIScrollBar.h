#pragma once
// A bar with a thumb: value 0..1 places the thumb along the background, bar size 0..1 is the thumb's
// share of it. With the bar size locked, setting the size keeps it (and the thumb's own scale) but
// still raises the change notification.
#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;
class UIWidget;

class UIScrollBar : public engine::MonoBehaviour {
public:
    enum class Direction { Horizontal, Vertical };

    engine::Ref<UIWidget> background;
    engine::Ref<UIWidget> foreground;
    Direction direction = Direction::Horizontal;
    bool inverted = false;
    std::function<void(UIScrollBar&)> onChange;

    float value() const { return value_; }
    void SetValue(float value);
    float barSize() const { return size_; }
    void SetBarSize(float size);
    bool barSizeLocked() const { return locked_; }
    void SetBarSizeLocked(bool locked) { locked_ = locked; }
    float alpha() const;
    void SetAlpha(float alpha);

    // Places the thumb for the current value and size.
    void ForceUpdate();

    void OnPress(bool down);
    void OnDrag(engine::Vector2 delta);
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Start() override { ForceUpdate(); }

private:
    void Changed();
    void ValueFromTouch();

    float value_ = 0;
    float size_ = 1;
    bool locked_ = false;
};
