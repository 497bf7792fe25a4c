#pragma once
// Two sprites animated in lockstep through eleven frames, 0.15 s a frame, by switching their sprite
// names; the back sprite is drawn just behind the front one. Runs only while its gate is set.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class tk2dBaseSprite;

class FrameLoopAnimator : public engine::MonoBehaviour {
public:
    static constexpr float FrameSeconds = 0.15f;
    static constexpr int32_t FrameCount = 11;
    static constexpr std::string_view ShortPrefix = "fr0";  // frames 1 to 9
    static constexpr std::string_view LongPrefix = "fr";    // frames 10 and 11: names of one length
    static constexpr std::string_view FrontPrefix = "a";
    static constexpr std::string_view BackPrefix = "b";

    static void DescribeMessages(engine::MessageTable& table) { engine::MonoBehaviour::DescribeMessages(table); }

    engine::Ref<engine::GameObject> Gate;
    engine::Ref<tk2dBaseSprite> FrontSprite;
    engine::Ref<tk2dBaseSprite> BackSprite;
    int32_t Frame = 0;
    float Timer = 0;

    static std::string FrameName(int32_t frame);
    void Reset();
    void Tick();

protected:
    void Start() override { Reset(); }
    void Update() override { Tick(); }
};
