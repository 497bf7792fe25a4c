/*
 * Turns button presses on a row into messages to the row's Target. The window that builds the row
 * fills the labels and sets Target; afterwards a press plays the click and sends the stored value
 * or a label's current text. The three text sends share Send, while the signal goes out directly,
 * with no text and no sound.
 */
#include "windows/groups/GroupRowRelay.h"

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void GroupRowRelay::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The names on the left are what a button refers to; they differ from the OnRelay names that
    // go out to the target.
    table.Add("SendValue", &GroupRowRelay::SendValue);
    table.Add("SendLabelBText", &GroupRowRelay::SendLabelBText);
    table.Add("SendLabelAText", &GroupRowRelay::SendLabelAText);
    table.Add("SendSignal", &GroupRowRelay::SendSignal);
    table.Add("SetTarget", &GroupRowRelay::SetTarget);
    table.Add("PlayClick", &GroupRowRelay::PlayClick);
}

void GroupRowRelay::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GroupRowRelay>("GroupRowRelay")
        .Field("groupLabels", &GroupRowRelay::GroupLabels)
        .Field("labelA", &GroupRowRelay::LabelA)
        .Field("memberLabels", &GroupRowRelay::MemberLabels)
        .Field("labelB", &GroupRowRelay::LabelB)
        .Field("applicantLabels", &GroupRowRelay::ApplicantLabels)
        .Field("target", &GroupRowRelay::Target)
        .Field("badgeSprites", &GroupRowRelay::BadgeSprites)
        .Field("badge", &GroupRowRelay::Badge)
        .Field("value", &GroupRowRelay::Value)
        .Field("position", &GroupRowRelay::Position);
}

void GroupRowRelay::Send(std::string_view message, const std::string& text) const {
    // A row whose target is unset or gone logs the message name and drops the press.
    if (!Target) {
        engine::Debug::LogWarning("group row " + gameObject()->name() + ": no target for " + std::string(message));
        return;
    }
    Target->SendMessage(message, text, engine::SendMessageOptions::RequireReceiver);
}

void GroupRowRelay::SendValue() {
    GameGlobals::PlayClickSound();
    // Value is whatever the window stored when it filled the row; no label is read.
    Send(ValueMessage, Value);
}

// The label is read at the press, so an edit just before it goes along.
void GroupRowRelay::SendLabelBText() {
    GameGlobals::PlayClickSound();
    // A row without this label still sends its message, with an empty text.
    Send(LabelBMessage, LabelB ? LabelB->text() : std::string());
}

void GroupRowRelay::SendLabelAText() {
    GameGlobals::PlayClickSound();
    Send(LabelAMessage, LabelA ? LabelA->text() : std::string());
}

void GroupRowRelay::SendSignal() {
    // A missing target is passed over without the warning that Send gives.
    if (Target) Target->SendMessage(SignalMessage, {}, engine::SendMessageOptions::RequireReceiver);
}

void GroupRowRelay::PlayClick() { GameGlobals::PlayClickSound(); }
