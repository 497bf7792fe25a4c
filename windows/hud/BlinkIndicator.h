#pragma once
// The indicator on the player's own character that fades in while enough characters are in view and
// fades out ten seconds after they are not. The map view drives it with `StartBlink` (6 or more in
// view) and `Resume` (fewer).
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "scene/BlinkIndicatorBase.h"
#include "platform/engine/Ref.h"

class tk2dBaseSprite;

class BlinkIndicator : public BlinkIndicatorBase {
public:
    static constexpr std::string_view FramePrefix = "blink_";
    static constexpr std::string_view FadeRoutineName = "BlinkFadeRoutine";
    static constexpr std::string_view HoldRoutineName = "BlinkHoldRoutine";
    static constexpr float FrameSeconds = 0.08f;
    static constexpr float HoldSeconds = 10.0f;
    static constexpr float FadeStep = 0.1f;
    static constexpr int FrameCount = 5;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The map view's start of the indicator (the life-cycle Start of the engine is not handled).
    void StartBlink() override;
    void Resume() override;
    engine::Coroutine FadeRoutine(bool unused);
    engine::Coroutine HoldRoutine();

    engine::Ref<tk2dBaseSprite> Sprite;
    bool Shown = false;
    bool Holding = false;
    float FrameTimer = 0;
    int32_t Frame = 0;

protected:
    void Update() override;

private:
    void RestartFade(bool shown);
};
