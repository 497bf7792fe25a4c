/*
 * Holds the three sprite names and the target they are shown on, with handlers reached by message
 * name.
 */
#pragma once
// Swaps a sprite between its normal, hover and pressed names.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class UIImageButton : public engine::MonoBehaviour {
public:
    engine::Ref<UISprite> target;
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;

    void OnHover(bool over);
    void OnPress(bool down);
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void OnEnable() override;

private:
    void Show(const std::string& name);
    // Last hover state received while active; a release reads it to choose the sprite.
    bool hovered_ = false;
};
