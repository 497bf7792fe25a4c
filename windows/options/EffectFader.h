#pragma once
// Fades a panel's alpha for the option grid's upgrade effect. In mode 1 the panel is held at StartAlpha;
// in mode 0 StartAlpha moves towards TargetAlpha by FadeRate a second (unscaled time) and is applied.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIPanel;

class EffectFader : public engine::MonoBehaviour {
public:
    static void RegisterLayout();

    engine::Ref<UIPanel> Panel;
    int Mode = 0;
    float StartAlpha = 1.0f;
    float TargetAlpha = 1.0f;
    float FadeRate = 2.0f;

protected:
    void Update() override;
};

// Cycles a sprite through <Base><0..Count-1>, one frame every Interval seconds: the upgrade effect's
// own animation.
class EffectFrameCycle : public engine::MonoBehaviour {
public:
    static void RegisterLayout();

    engine::Ref<class UISprite> Sprite;
    std::string Base;
    int Count = 8;
    float Interval = 0.1f;
    int Frame = 0;
    float Timer = 0;

protected:
    void Start() override;
    void Update() override;
};
