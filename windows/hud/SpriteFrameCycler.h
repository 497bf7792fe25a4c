#pragma once
// A sprite that steps through seven numbered frames (prefix + 1 .. prefix + 7), one every 0.15 s.
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class SpriteFrameCycler : public engine::MonoBehaviour {
public:
    static constexpr std::string_view Prefix = "cycle_";
    static constexpr float StepSeconds = 0.15f;
    static constexpr int32_t LastFrame = 7;

    static void RegisterLayout();

    engine::Ref<UISprite> Sprite;
    int32_t Frame = 0;
    float Elapsed = 0;

protected:
    void Update() override;
};
