/*
 * Two flags steer the indicator: Shown is the state the fade works towards, and Holding says the
 * delayed fade-out is counting. StartBlink sets Shown and cancels a hold, Resume starts the hold,
 * and HoldRoutine clears Shown when its wait ends. Update cycles the sprite frames apart from both
 * flags.
 */
#include "windows/hud/BlinkIndicator.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/ui/layout/UILayout.h"

void BlinkIndicator::DescribeMessages(engine::MessageTable& table) {
    BlinkIndicatorBase::DescribeMessages(table);
    table.Add("StartBlink", &BlinkIndicator::StartBlink);
    table.Add("Resume", &BlinkIndicator::Resume);
    table.Add(FadeRoutineName, &BlinkIndicator::FadeRoutine);
    table.Add(HoldRoutineName, &BlinkIndicator::HoldRoutine);
}

void BlinkIndicator::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<BlinkIndicator>("BlinkIndicator").Field("sprite", &BlinkIndicator::Sprite);
}

void BlinkIndicator::RestartFade(bool shown) {
    // A finished fade-out leaves the object inactive, so it is woken before the coroutine starts.
    // Stopping the old fade keeps two routines from changing the alpha together.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    StopCoroutine(FadeRoutineName);
    StartCoroutine(FadeRoutineName, shown);
}

void BlinkIndicator::StartBlink() {
    if (!Shown) {
        Shown = true;
        RestartFade(true);
    }
    if (Holding) {
        StopCoroutine(HoldRoutineName);
        Holding = false;
    }
}

void BlinkIndicator::Resume() {
    if (Holding || !Shown) return;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    StartCoroutine(HoldRoutineName);
}

void BlinkIndicator::Update() {
    FrameTimer += engine::Time::deltaTime();
    if (FrameTimer < FrameSeconds) return;
    FrameTimer = 0;
    if (Sprite) Sprite->SetSpriteByName(std::string(FramePrefix) + std::to_string(Frame));
    Frame = Frame >= FrameCount - 1 ? 0 : Frame + 1;
}

// The argument is ignored: each pass reads the direction from Shown. The alpha moves 0.1 per
// frame, so a full fade takes about ten frames whatever their length.
engine::Coroutine BlinkIndicator::FadeRoutine(bool) {
    while (true) {
        if (!Sprite) co_return;
        engine::Color colour = Sprite->color();
        if (Shown) {
            if (colour.a >= 1) co_return;
            colour.a += FadeStep;
        } else {
            if (colour.a <= 0) {
                if (gameObject()->activeSelf()) gameObject()->SetActive(false);
                co_return;
            }
            colour.a -= FadeStep;
        }
        Sprite->SetColor(colour);
        co_await engine::NextFrame{};
    }
}

engine::Coroutine BlinkIndicator::HoldRoutine() {
    Holding = true;
    co_await engine::WaitForSeconds{HoldSeconds};
    Holding = false;
    // Shown must be false before the fade restarts, or the routine would find full alpha and end
    // at once.
    Shown = false;
    RestartFade(false);
}
