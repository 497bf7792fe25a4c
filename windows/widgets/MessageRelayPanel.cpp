/*
 * Forwards a value, a label's text or a bare signal to the target object under fixed message
 * names. The text-carrying sends share Relay, which clicks, checks the target and then delivers;
 * the signal goes its own way. The target must be set beforehand, by the layout or through
 * SetTarget, which is also reachable as a message. The label getters let a window fill a row's
 * columns by index.
 */
#include "windows/widgets/MessageRelayPanel.h"

#include <initializer_list>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void MessageRelayPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SendValue", &MessageRelayPanel::SendValue);
    table.Add("SendLabelBText", &MessageRelayPanel::SendLabelBText);
    table.Add("SendLabelAText", &MessageRelayPanel::SendLabelAText);
    table.Add("SendSignal", &MessageRelayPanel::SendSignal);
    table.Add("SetTarget", &MessageRelayPanel::SetTarget);
    table.Add("PlayClick", &MessageRelayPanel::PlayClick);
}

void MessageRelayPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MessageRelayPanel>("MessageRelayPanel")
        .Field("groupName", &MessageRelayPanel::GroupNameLabel)
        .Field("groupCount", &MessageRelayPanel::GroupCountLabel)
        .Field("groupKey2", &MessageRelayPanel::GroupKey2Label)
        .Field("groupText", &MessageRelayPanel::GroupTextLabel)
        .Field("groupKey1", &MessageRelayPanel::GroupKey1Label)
        .Field("labelA", &MessageRelayPanel::LabelA)
        .Field("memberPrimary", &MessageRelayPanel::MemberPrimaryLabel)
        .Field("memberSecondary", &MessageRelayPanel::MemberSecondaryLabel)
        .Field("memberRole", &MessageRelayPanel::MemberRoleLabel)
        .Field("memberTime", &MessageRelayPanel::MemberTimeLabel)
        .Field("labelB", &MessageRelayPanel::LabelB)
        .Field("applicantValue", &MessageRelayPanel::ApplicantValueLabel)
        .Field("applicantCaption1", &MessageRelayPanel::ApplicantCaption1Label)
        .Field("applicantCaption2", &MessageRelayPanel::ApplicantCaption2Label)
        .Field("target", &MessageRelayPanel::Target)
        .Field("badgeA", &MessageRelayPanel::BadgeSpriteA)
        .Field("badgeB", &MessageRelayPanel::BadgeSpriteB)
        .Field("badge", &MessageRelayPanel::BadgeWidget)
        .Field("value", &MessageRelayPanel::Value)
        .Field("position", &MessageRelayPanel::Position);
}

namespace {
// Returning null past the end lets a caller loop over columns without knowing their number. An
// index within range can still give null when the layout left that label unset, so the result must
// be checked either way.
UILabel* Pick(std::initializer_list<UILabel*> labels, size_t i) { return i < labels.size() ? labels.begin()[i] : nullptr; }
}  // namespace

UILabel* MessageRelayPanel::GroupLabel(size_t i) const {
    return Pick({GroupNameLabel.get(), GroupCountLabel.get(), GroupKey2Label.get(), GroupTextLabel.get(), GroupKey1Label.get()}, i);
}
UILabel* MessageRelayPanel::MemberLabel(size_t i) const {
    return Pick({MemberPrimaryLabel.get(), MemberSecondaryLabel.get(), MemberRoleLabel.get(), MemberTimeLabel.get()}, i);
}
UILabel* MessageRelayPanel::ApplicantLabel(size_t i) const {
    return Pick({ApplicantValueLabel.get(), ApplicantCaption1Label.get(), ApplicantCaption2Label.get()}, i);
}

void MessageRelayPanel::Relay(std::string_view message, const std::string& argument) {
    // The click comes before the target check, so the player hears the tap even when nothing can
    // be delivered.
    PlayClick();
    if (!Target) {
        engine::Debug::LogWarning("relay " + std::string(message) + ": no target");
        return;
    }
    // The argument is sent even when it is empty, so the receiver's handler has to cope with an
    // empty string.
    Target->SendMessage(message, argument, engine::SendMessageOptions::RequireReceiver);
}

void MessageRelayPanel::SendValue() { Relay(ValueMessage, Value); }
// The label is read at the press, so an edit made just before it is what goes.
void MessageRelayPanel::SendLabelBText() { Relay(LabelBMessage, LabelB ? LabelB->text() : std::string()); }
// A label that is not set sends an empty text instead of stopping the relay.
void MessageRelayPanel::SendLabelAText() { Relay(LabelAMessage, LabelA ? LabelA->text() : std::string()); }

// Unlike Relay, this plays no click and stays silent without a target; a button that wants the
// sound sends PlayClick as a message of its own.
void MessageRelayPanel::SendSignal() {
    if (Target) Target->SendMessage(SignalMessage, engine::MessageArg(), engine::SendMessageOptions::RequireReceiver);
}

void MessageRelayPanel::PlayClick() { GameGlobals::PlayClickSound(); }
