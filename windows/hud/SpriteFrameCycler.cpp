/*
 * Steps a sprite through numbered names at timed intervals, starting over after LastFrame.
 */
#include "windows/hud/SpriteFrameCycler.h"

#include <string>

#include "platform/engine/Time.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void SpriteFrameCycler::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SpriteFrameCycler>("SpriteFrameCycler").Field("sprite", &SpriteFrameCycler::Sprite);
}

void SpriteFrameCycler::Update() {
    if (Elapsed < StepSeconds) {
        Elapsed += engine::Time::deltaTime();
        return;
    }
    Elapsed = 0;
    ++Frame;
    if (Sprite) Sprite->SetSpriteName(std::string(Prefix) + std::to_string(Frame));
    // The next step increments before naming the sprite, so the cycle resumes at 1, not 0.
    if (Frame >= LastFrame) Frame = 0;
}
