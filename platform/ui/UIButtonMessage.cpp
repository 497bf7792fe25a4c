/*
 * Filters click, press and hover messages by the configured trigger and forwards a match as a
 * named message through UICamera::Notify, which skips inactive receivers and logs exceptions. One
 * handler covers both press and release, another both hover in and out, told apart by the bool.
 */
#include "platform/ui/UIButtonMessage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICamera.h"

void UIButtonMessage::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnClick", &UIButtonMessage::OnClick);
    table.Add("OnPress", &UIButtonMessage::OnPress);
    table.Add("OnHover", &UIButtonMessage::OnHover);
}

void UIButtonMessage::OnClick() {
    if (isActiveAndEnabled() && trigger == Trigger::OnClick) Send();
}

void UIButtonMessage::OnPress(bool pressed) {
    if (!isActiveAndEnabled()) return;
    if ((pressed && trigger == Trigger::OnPress) || (!pressed && trigger == Trigger::OnRelease)) Send();
}

void UIButtonMessage::OnHover(bool over) {
    if (!isActiveAndEnabled()) return;
    if ((over && trigger == Trigger::OnMouseOver) || (!over && trigger == Trigger::OnMouseOut)) Send();
}

void UIButtonMessage::Send() {
    if (functionName.empty()) return;
    engine::GameObject* to = target ? target.get() : gameObject();
    // Its own message sent back to its own object: the components there heard it from the camera
    // already, and this one would hear it again without end.
    static constexpr const char* kOwn[] = {"OnClick", "OnHover", "OnHover", "OnPress", "OnPress"};
    // The table is indexed by Trigger, so its order must follow the enum. Trigger OnRelease (4)
    // picks "OnPress", because a release arrives as OnPress with false.
    const bool echo = functionName == kOwn[static_cast<int>(trigger)];
    engine::Ref<engine::GameObject> self(gameObject());
    // Tests whether a number is present, not its value, so an argument of 0 is still sent as 0.
    const engine::MessageArg arg = argument ? engine::MessageArg(*argument) : engine::MessageArg(self);
    if (includeChildren) {
        // The whole subtree is gathered before anything is sent, so receivers that reparent
        // objects don't disturb the walk. The stack visits the last child first.
        std::vector<engine::GameObject*> all;
        std::vector<engine::Transform*> stack{to->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            all.push_back(t->gameObject());
            for (engine::Transform* c : t->children()) stack.push_back(c);
        }
        // An echo skips only this object; its descendants still get the message.
        for (engine::GameObject* g : all)
            if (!echo || g != gameObject()) UICamera::Notify(g, functionName.c_str(), arg);
    } else if (!echo || to != gameObject()) {
        UICamera::Notify(to, functionName.c_str(), arg);
    }
}
