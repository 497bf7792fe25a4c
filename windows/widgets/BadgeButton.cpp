/*
 * Passes a badge's click on to its target as a message carrying the badge id, so the button needs
 * no knowledge of the window's type.
 */
#include "windows/widgets/BadgeButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void BadgeButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &BadgeButton::OnClick);
}

void BadgeButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<BadgeButton>("BadgeButton")
        .Field("sprite", &BadgeButton::Sprite)
        .Field("target", &BadgeButton::Target)
        .Field("badgeId", &BadgeButton::BadgeId);
}

void BadgeButton::OnClick() {
    // A click with no target set does nothing.
    if (Target) Target->SendMessage(ClickMessage, BadgeId, engine::SendMessageOptions::RequireReceiver);
}
