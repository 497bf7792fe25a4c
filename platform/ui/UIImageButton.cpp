/*
 * Turns hover and press messages into sprite names and hands them to the target through Show, with
 * hovered_ carrying the pointer state from one message to the next.
 */
#include "platform/ui/UIImageButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UISprite.h"

void UIImageButton::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnHover", &UIImageButton::OnHover);
    table.Add("OnPress", &UIImageButton::OnPress);
}

void UIImageButton::OnEnable() {
    if (!target) target = GetComponentInChildren<UISprite>();
    Show(normalSprite);
}

void UIImageButton::Show(const std::string& name) {
    // An empty name leaves the sprite as it is.
    if (target && !name.empty()) target->SetSpriteName(name);
}

void UIImageButton::OnHover(bool over) {
    if (!isActiveAndEnabled()) return;
    hovered_ = over;
    Show(over ? hoverSprite : normalSprite);
}

void UIImageButton::OnPress(bool down) {
    if (!isActiveAndEnabled()) return;
    // Without a pressed sprite, a press shows the hover one; a release goes back to hover or
    // normal by hovered_.
    Show(down ? (pressedSprite.empty() ? hoverSprite : pressedSprite) : (hovered_ ? hoverSprite : normalSprite));
}
