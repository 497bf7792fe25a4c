#pragma once
// One badge of the character window's badge row: a click reports the badge id to the window.
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class BadgeButton : public engine::MonoBehaviour {
public:
    // The character window's badge handler, reached by name with the badge id.
    static constexpr std::string_view ClickMessage = "OnBadgeClicked";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void OnClick();

    engine::Ref<UISprite> Sprite;
    engine::Ref<engine::GameObject> Target;
    int32_t BadgeId = 0;
};
