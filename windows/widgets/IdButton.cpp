/*
 * Forwards a click to the object and method set in the layout, with the button's id as the
 * argument; a button without a target ignores the click, and the target must have a receiver.
 */
#include "windows/widgets/IdButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"

void IdButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &IdButton::OnClick);
}

void IdButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<IdButton>("IdButton")
        .Field("target", &IdButton::Target)
        .Field("method", &IdButton::Method)
        .Field("id", &IdButton::Id);
}

void IdButton::OnClick() {
    if (Target) Target->SendMessage(Method, Id, engine::SendMessageOptions::RequireReceiver);
}
