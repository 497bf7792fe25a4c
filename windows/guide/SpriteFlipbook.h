#pragma once
// Plays a numbered frame run on a sprite by switching its sprite name, pauses, and plays again. The
// first run starts at a random frame, so several copies on one screen do not run in step.
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class SpriteFlipbook : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FramePrefix = "flip_";
    static constexpr float FrameSeconds = 0.04f;
    static constexpr float PauseSeconds = 3.0f;
    static constexpr int LastFrame = 23;

    static void RegisterLayout();

    engine::Ref<UISprite> FlipSprite;
    bool FlipPlaying = false;
    float FrameTimer = 0;
    float PauseTimer = 0;
    int FrameNumber = 1;

protected:
    void Start() override;
    void Update() override;
};
