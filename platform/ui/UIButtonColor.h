#pragma once
// Tints a widget (its own, or the target's) while hovered and while pressed.
#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class UIButtonColor : public engine::MonoBehaviour {
public:
    // The object whose widget is tinted; own object when unset.
    engine::Ref<engine::GameObject> tweenTarget;
    engine::Color hover{0.88f, 0.78f, 0.59f, 1};
    engine::Color pressed{0.72f, 0.64f, 0.48f, 1};
    float duration = 0.2f;  // 0: at once

    // The colour it returns to (taken from the widget when first needed).
    engine::Color defaultColor();
    void SetDefaultColor(engine::Color color);

    void OnHover(bool over);
    void OnPress(bool down);
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void TweenTo(engine::Color color);
    class UIWidget* Widget() const;

    bool initialised_ = false;
    bool hovered_ = false;
    engine::Color default_ = engine::Color::white();
    engine::Color from_, to_;
    float elapsed_ = 0;
    bool tweening_ = false;
};
