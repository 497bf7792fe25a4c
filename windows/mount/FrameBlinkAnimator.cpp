/*
 * Runs one of two sprite effects in fixed steps of StepSeconds, whatever the frame rate. Update
 * turns elapsed time into steps, and Step advances the effect chosen by Mode and ends it.
 */
#include "windows/mount/FrameBlinkAnimator.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void FrameBlinkAnimator::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Restart", &FrameBlinkAnimator::Restart);
}

void FrameBlinkAnimator::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<FrameBlinkAnimator>("FrameBlinkAnimator")
        .Field("sprite", &FrameBlinkAnimator::Sprite)
        .Field("mode", &FrameBlinkAnimator::Mode);
}

void FrameBlinkAnimator::Awake() {
    if (!Sprite) Sprite = gameObject()->GetComponent<UISprite>();
}

// Elapsed and NextStep are reset together, since a leftover NextStep would hold back the next
// step. Alpha is left alone: after a finished pulse it is 0, so the first step turns straight to
// rising.
void FrameBlinkAnimator::Restart() {
    PulseCount = 0;
    NextStep = 0;
    Elapsed = 0;
    Rising = false;
    gameObject()->SetActive(true);
}

void FrameBlinkAnimator::Update() {
    Elapsed += engine::Time::deltaTime();
    // A slow frame is made up for: 0.35 seconds at once give three steps. The loop stops as soon
    // as a step hides the object.
    while (Elapsed >= NextStep + StepSeconds) {
        NextStep += StepSeconds;
        Step();
        if (!gameObject()->activeSelf()) return;
    }
}

void FrameBlinkAnimator::Step() {
    if (!Sprite) return;
    if (Mode == 0) {
        Sprite->SetSpriteName(std::to_string(Frame));
        Sprite->MakePixelPerfect();
        if (++Frame > LastFrame) engine::Object::Destroy(gameObject());
        return;
    }
    if (Mode != 1) return;
    // A full sweep takes about 50 steps, or 5 seconds. PulseCount grows at the top of each rise,
    // so the object is hidden at the end of the fall after the third rise.
    if (!Rising) {
        Sprite->SetAlpha(Sprite->alpha() - AlphaStep);
        if (Sprite->alpha() <= 0) {
            Rising = true;
            if (PulseCount >= Pulses) {
                Sprite->SetAlpha(0);
                gameObject()->SetActive(false);
            }
        }
    } else {
        Sprite->SetAlpha(Sprite->alpha() + AlphaStep);
        if (Sprite->alpha() >= 1) {
            Rising = false;
            ++PulseCount;
        }
    }
}
