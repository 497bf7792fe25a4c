#pragma once
// The mount window's level-up effects: mode 0 steps a sprite through frames 1 to 8 and then removes
// its object; mode 1 pulses the sprite's alpha three times and then hides the object.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class FrameBlinkAnimator : public engine::MonoBehaviour {
public:
    static constexpr float StepSeconds = 0.1f;
    static constexpr int LastFrame = 8;
    static constexpr float AlphaStep = 0.02f;
    static constexpr int Pulses = 3;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UISprite> Sprite;
    int Mode = 0;
    int Frame = 1;
    int PulseCount = 0;
    float NextStep = 0;
    float Elapsed = 0;
    bool Rising = false;

    // Counts and timers from the start, the object shown (the frame keeps its value).
    void Restart();

protected:
    void Awake() override;
    void Update() override;

private:
    void Step();
};
