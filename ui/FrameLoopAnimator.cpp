/*
 * Adds up time while Gate is set and, whenever the sum passes FrameSeconds, moves both sprites to
 * the next numbered name.
 */
#include "ui/FrameLoopAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"

std::string FrameLoopAnimator::FrameName(int32_t frame) {
    // Frame 9 gives "fr09", frame 10 gives "fr10".
    return std::string(frame < 10 ? ShortPrefix : LongPrefix) + std::to_string(frame);
}

void FrameLoopAnimator::Reset() {
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalPosition({0, 0, 0});
    auto setZ = [](const engine::Ref<tk2dBaseSprite>& sprite, float z) {
        if (!sprite) return;
        auto p = sprite->transform()->localPosition();
        sprite->transform()->SetLocalPosition({p.x, p.y, z});
    };
    setZ(BackSprite, -0.006f);
    setZ(FrontSprite, 0.0f);
}

void FrameLoopAnimator::Tick() {
    if (!Gate) return;
    Timer += engine::Time::deltaTime();
    if (!(Timer > FrameSeconds)) return;
    // Restarts from zero, so a long frame advances one step and its excess is dropped.
    Timer = 0;
    // Frame starts at 0, so the first step shows 1; 11 wraps to 1.
    if (++Frame > FrameCount) Frame = 1;
    const std::string name = FrameName(Frame);
    if (FrontSprite) FrontSprite->SetSpriteByName(std::string(FrontPrefix) + name);
    if (BackSprite) BackSprite->SetSpriteByName(std::string(BackPrefix) + name);
}
