#pragma once
// The container button's cooldown: a slider that fills from 0 to 1 over the duration while the
// button's sprite is disabled. A second Begin while it runs is ignored. The slider shows only while it
// fills: a full bar under an idle button read as a value of its own.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISlider;
class UIWidget;

class CooldownFill : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UISlider> Slider;
    engine::Ref<UIWidget> ButtonSprite;
    float Duration = 0.7f;
    bool Running = false;
    float Value = 0;
    float Elapsed = 0;

    void Begin();

protected:
    void Start() override;
    void Update() override;
};
