/*
 * Steps the sprite through flip_1 to flip_23, changing its name once more than 0.04 seconds have
 * gathered, then pauses three seconds and starts again from frame 1. FlipPlaying decides which of
 * the two timers an update advances.
 */
#include "windows/guide/SpriteFlipbook.h"

#include <string>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void SpriteFlipbook::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SpriteFlipbook>("SpriteFlipbook").Field("flipSprite", &SpriteFlipbook::FlipSprite);
}

void SpriteFlipbook::Start() {
    FlipPlaying = true;
    FrameNumber = engine::Random::Range(1, LastFrame);  // 1 to 22
}

void SpriteFlipbook::Update() {
    float dt = engine::Time::deltaTime();
    if (FlipPlaying) {
        FrameTimer += dt;
        // A long frame still shows one sprite frame: the timer restarts rather than carrying over.
        if (FrameTimer > FrameSeconds) {
            FrameTimer = 0;
            if (FlipSprite) FlipSprite->SetSpriteName(std::string(FramePrefix) + std::to_string(FrameNumber));
            // Once frame 23 has been shown the number becomes 24, which ends the run.
            if (++FrameNumber >= LastFrame + 1) FlipPlaying = false;
        }
        return;
    }
    PauseTimer += dt;
    if (PauseTimer >= PauseSeconds) {
        PauseTimer = 0;
        FlipPlaying = true;
        FrameNumber = 1;
    }
}
