/*
 * Declares a behaviour that keeps a timer and a two-way state and needs just one sprite from the
 * layout.
 */
#pragma once
// Alternates a sprite between two names every 0.3 seconds.
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class TwoSpriteBlinker : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FirstSprite = "quality_fx_0";
    static constexpr std::string_view SecondSprite = "quality_fx_4";
    static constexpr float Interval = 0.3f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UISprite> BlinkSprite;
    // Starts at 0, so the first flip makes it 1 and shows FirstSprite; 0 selects SecondSprite.
    int32_t BlinkState = 0;
    float BlinkTimer = 0;

protected:
    void Update() override;
};
