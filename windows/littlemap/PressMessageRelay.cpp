/*
 * Passes one edge of a press on to the target as a message, with the target, the method name and
 * the edge all set by the layout.
 */
#include "windows/littlemap/PressMessageRelay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"

void PressMessageRelay::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &PressMessageRelay::OnPress);
}

void PressMessageRelay::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PressMessageRelay>("PressMessageRelay")
        .Field("target", &PressMessageRelay::Target)
        .Field("method", &PressMessageRelay::MethodName)
        .Field("sendOn", &PressMessageRelay::SendOn);
}

void PressMessageRelay::OnPress(bool pressed) {
    // Each press sends at most one message, and a mode other than 0 or 1 sends none.
    if ((pressed && SendOn == 1) || (!pressed && SendOn == 0)) {
        if (Target) Target->SendMessage(MethodName, {}, engine::SendMessageOptions::RequireReceiver);
    }
}
