#pragma once
// A value 0..1 shown by a foreground widget's fill (a filled sprite's amount, or its x scale of the
// full size); raises a change notification and can be set by touch.
#include <functional>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UISlider : public engine::MonoBehaviour {
public:
    enum class Direction { Horizontal, Vertical };

    engine::Ref<engine::Transform> foreground;
    engine::Ref<engine::Transform> thumb;
    Direction direction = Direction::Horizontal;
    int numberOfSteps = 0;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string functionName = "OnSliderChange";
    std::function<void(float)> onValueChange;

    float value() const { return value_; }
    void SetValue(float value);
    // The foreground's scale at full value (taken from it when first needed).
    engine::Vector2 fullSize();
    void SetFullSize(engine::Vector2 size) {
        fullSize_ = size;
        haveFullSize_ = true;
    }
    void ForceUpdate();

    void OnPress(bool down);
    void OnDrag(engine::Vector2 delta);
    static void DescribeMessages(engine::MessageTable& table);

    static UISlider* current() { return current_; }

protected:
    void Start() override { ForceUpdate(); }

private:
    void ValueFromTouch();

    float value_ = 1;
    engine::Vector2 fullSize_;
    bool haveFullSize_ = false;
    static UISlider* current_;
};
