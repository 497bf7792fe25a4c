/*
 * Runs two independent effects frame by frame: one moves a panel's alpha towards a target, the
 * other steps a sprite through numbered names.
 */
#include "windows/options/EffectFader.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void EffectFader::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<EffectFader>("EffectFader")
        .Field("panel", &EffectFader::Panel)
        .Field("fadeRate", &EffectFader::FadeRate);
}

void EffectFader::Update() {
    if (Mode == 0) {
        const float step = FadeRate * engine::Time::unscaledDeltaTime();
        // The clamp stops the alpha exactly on the target from either side. At rate 2, a frame of
        // 0.02 seconds moves it by 0.04, so a full fade takes half a second.
        StartAlpha = StartAlpha > TargetAlpha ? std::max(TargetAlpha, StartAlpha - step) : std::min(TargetAlpha, StartAlpha + step);
    }
    if (Panel) Panel->SetAlpha(StartAlpha);
}

void EffectFrameCycle::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<EffectFrameCycle>("EffectFrameCycle")
        .Field("sprite", &EffectFrameCycle::Sprite)
        .Field("base", &EffectFrameCycle::Base)
        .Field("count", &EffectFrameCycle::Count)
        .Field("interval", &EffectFrameCycle::Interval);
}

void EffectFrameCycle::Start() {
    Frame = 0;
    if (Sprite && !Base.empty()) Sprite->SetSpriteName(Base + "0");
}

void EffectFrameCycle::Update() {
    // A Count of 0 must not reach the modulo below, which would divide by zero.
    if (!Sprite || Base.empty() || Count <= 0) return;
    Timer += engine::Time::deltaTime();
    if (Timer < Interval) return;
    Timer = 0;
    // With a Count of 8, frame 7 is followed by 0.
    Frame = (Frame + 1) % Count;
    Sprite->SetSpriteName(Base + std::to_string(Frame));
}
