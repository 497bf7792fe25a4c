/*
 * Listens for its object's click and press messages, lets through the one that matches the
 * configured trigger, and forwards a named message to the target. Both handlers end in Send, which
 * picks the argument by kind.
 */
#include "windows/widgets/MessageButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"

void MessageButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &MessageButton::OnClickMessage);
    table.Add("OnPress", &MessageButton::OnPressMessage);
}

void MessageButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MessageButton>("MessageButton")
        .Field("target", &MessageButton::Target)
        .Field("method", &MessageButton::MethodName)
        .Field("argument", &MessageButton::Argument)
        .Field("trigger", &MessageButton::When)
        .Field("argumentKind", &MessageButton::Kind)
        .Field("number", &MessageButton::Number);
}

void MessageButton::OnClickMessage() {
    if (When == OnClick) Send();
}

void MessageButton::OnPressMessage(bool pressed) {
    // The press message arrives with true on touch and false on release, so a button set to either
    // trigger sends on just one of the two.
    if ((When == OnPress && pressed) || (When == OnRelease && !pressed)) Send();
}

void MessageButton::Send() {
    if (!Target || MethodName.empty()) return;
    switch (Kind) {
        // Leaves the switch rather than the method, so the prefab's object is handled below; the
        // other kinds return from here.
        case PrefabObject: break;
        case NumberArgument: Target->SendMessage(MethodName, Number); return;
        case OwnName: Target->SendMessage(MethodName, gameObject()->name()); return;
        case OwnObject: Target->SendMessage(MethodName, engine::Ref<engine::GameObject>(gameObject())); return;
        default: return;
    }
    if (Argument)
        Target->SendMessage(MethodName, Argument);
    else
        Target->SendMessage(MethodName);
}
