/*
 * Fills the card of a group and sends the requests behind its buttons. Refresh writes the whole
 * card from the group's entry and keeps the notice in SavedNotice; RefreshLabels updates two
 * numbers from the player record, or blanks the card once the player has no group. SubmitNotice
 * and QuitGroup check the player's role before they send, and a refused notice edit is put back
 * from SavedNotice.
 */
#include "windows/groups/GroupManageWindow.h"

#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/groups/GroupRecords.h"

void GroupManageWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RefreshGroup", &GroupManageWindow::Refresh);
    table.Add("RefreshGroupLabels", &GroupManageWindow::RefreshLabels);
    table.Add("SendKeyedRequest", &GroupManageWindow::SendKeyedRequest);
    table.Add("ToggleOptions", &GroupManageWindow::ToggleOptions);
    table.Add("SelectOptionA", &GroupManageWindow::SelectOptionA);
    table.Add("SelectOptionB", &GroupManageWindow::SelectOptionB);
    table.Add("SelectOptionC", &GroupManageWindow::SelectOptionC);
    table.Add("SubmitNotice", &GroupManageWindow::SubmitNotice);
    table.Add("QuitGroup", &GroupManageWindow::QuitGroup);
    table.Add("OnButtonSound", &GroupManageWindow::OnButtonSound);
    table.Add("HideOptions", &GroupManageWindow::HideOptions);
    table.Add("SetBusyIndicator", &GroupManageWindow::SetBusyIndicator);
}

void GroupManageWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GroupManageWindow>("GroupManageWindow")
        .Field("nameLabel", &GroupManageWindow::NameLabel)
        .Field("fifthIntLabel", &GroupManageWindow::FifthIntLabel)
        .Field("fourthStringLabel", &GroupManageWindow::FourthStringLabel)
        .Field("countLabel", &GroupManageWindow::CountLabel)
        .Field("flagLabel", &GroupManageWindow::FlagLabel)
        .Field("thirdIntLabel", &GroupManageWindow::ThirdIntLabel)
        .Field("roleLabel", &GroupManageWindow::RoleLabel)
        .Field("fourthIntLabel", &GroupManageWindow::FourthIntLabel)
        .Field("noticeLabel", &GroupManageWindow::NoticeLabel)
        .Field("optionsPanel", &GroupManageWindow::OptionsPanel)
        .Field("busyIndicator", &GroupManageWindow::BusyIndicator);
}

bool GroupManageWindow::IsPendingApplicant() { return groups::IsPendingApplicant(); }

// The notice and the names are other players' text: shown as they stand, never as colour markup.
void GroupManageWindow::Awake() {
    for (auto* label : {NameLabel.get(), FourthStringLabel.get(), NoticeLabel.get()})
        if (label) label->SetSupportEncoding(false);
}

namespace {

// The notice label belongs to a text field: the field keeps the text it edits.
void SetNoticeText(const engine::Ref<UILabel>& label, const std::string& text) {
    if (!label) return;
    // The field and the label must hold the same text, since NoticeText reads the field where
    // there is one and the label only without it.
    if (auto input = label->gameObject()->GetComponentInParent<UIInput>()) input->SetText(text);
    label->SetText(text);
}

std::string NoticeText(const engine::Ref<UILabel>& label) {
    if (!label) return {};
    if (auto input = label->gameObject()->GetComponentInParent<UIInput>()) return input->text();
    return label->text();
}

}  // namespace

// An unknown group leaves the card and the busy indicator as they are; a found one overwrites
// every label and hides the indicator last.
void GroupManageWindow::Refresh(std::string groupName) {
    auto entry = groups::FindEntry(groupName);
    if (!entry) return;
    const std::string name = entry->Name.Get();
    SetText(NameLabel, group_records::CleanName(name));
    SetText(FifthIntLabel, std::to_string(entry->Value5));
    SetText(FourthStringLabel, group_records::CleanName(entry->TextC.Get()));
    SetText(CountLabel, std::to_string(entry->Value1) + std::string(groups::Separator) + std::to_string(entry->Value7));
    SetText(ThirdIntLabel, std::to_string(entry->Value3));
    // GroupRole takes no group name: the role shown is the player's own, whichever group Refresh
    // was asked for.
    groups::ShowRole(RoleLabel.get(), groups::GroupRole());
    SetText(FlagLabel, std::string(entry->Value6 == 0 ? OpenCaption : ClosedCaption));
    SetText(FourthIntLabel, std::to_string(entry->Value4));
    SavedNotice = entry->TextB.Get();
    SetNoticeText(NoticeLabel, SavedNotice);
    groups::SetShown(BusyIndicator, false);
}

// The player's GroupValueA and GroupValueB go into the labels that Refresh filled from the entry's
// Value3 and Value4. The blanking further down depends on the player's own group name being empty,
// not on the name passed in.
void GroupManageWindow::RefreshLabels(std::string groupName) {
    if (groups::IsPendingApplicant()) return;
    auto player = groups::Player();
    if (groups::FindEntry(groupName) && player) {
        SetText(ThirdIntLabel, std::to_string(player->GroupValueA));
        SetText(FourthIntLabel, std::to_string(player->GroupValueB));
    }
    if (!groups::GroupName().empty()) return;
    SetText(NameLabel, std::string(BlankName));
    SetText(FifthIntLabel, std::string(BlankText));
    SetText(FourthStringLabel, std::string(BlankText));
    SetText(RoleLabel, std::string(BlankText));
    SetText(CountLabel, std::string(BlankCount));
    SetText(ThirdIntLabel, std::string(BlankNumber));
    SetText(FourthIntLabel, std::string(BlankNumber));
    SetNoticeText(NoticeLabel, "");
    groups::SetShown(BusyIndicator, false);
}

void GroupManageWindow::SendKeyedRequest() {
    groups::ClickSound();
    if (auto session = groups::Session()) session->SendPlayerKeyedRequest(0);
}

// Decides by OptionsState and does not ask the panel: from 0 it shows the panel and stores 1, from
// 1 it hides the panel and stores 0.
void GroupManageWindow::ToggleOptions() {
    groups::ClickSound();
    const bool show = OptionsState == 0;
    groups::SetShown(OptionsPanel, show);
    OptionsState = show ? 1 : 0;
}

// The card does not change here; FlagLabel gets its caption from the next Refresh.
void GroupManageWindow::SelectOption(int32_t value) {
    groups::ClickSound();
    if (auto session = groups::Session()) session->SendSocialSelect(value);
}

void GroupManageWindow::RestoreNotice() { SetNoticeText(NoticeLabel, SavedNotice); }

void GroupManageWindow::SubmitNotice() {
    groups::ClickSound();
    const std::string text = NoticeText(NoticeLabel);
    // Length is tested before the role, so a text of 127 units gets the length notice whoever
    // wrote it, while 126 passes. Units are UTF-16, so a character outside the basic plane counts
    // as two.
    if (base::Utf16Length(text) > NoticeLimit) {
        groups::Notice(NoticeTooLong);
        RestoreNotice();
    } else if (groups::GroupRole() == groups::LeaderRole) {
        // SavedNotice keeps the earlier text until Refresh reads the entry again, so an edit
        // refused before then returns to that text.
        if (auto session = groups::Session()) session->SendSocialTextRequest(groups::GroupName(), "", text);
    } else {
        groups::Notice(NoticeRefused);
        RestoreNotice();
    }
}

// The leader and a pending applicant get a notice and nothing is sent; without a group there is
// not even a notice. Any other role sends the request, which carries no group name.
void GroupManageWindow::QuitGroup() {
    groups::ClickSound();
    if (groups::GroupName().empty()) return;
    const int32_t role = groups::GroupRole();
    if (role == groups::LeaderRole) {
        groups::Notice(LeaderCannotLeave);
        return;
    }
    if (role == groups::PendingRole) {
        groups::Notice(PendingCannotLeave);
        return;
    }
    if (auto session = groups::Session()) session->SendSocialListRequest();
    groups::SendToPanel(*this, ShowResultMessage, {});
    groups::Notice(LeftGroup);
}

void GroupManageWindow::OnButtonSound() { groups::ClickSound(); }

void GroupManageWindow::HideOptions() { groups::SetShown(OptionsPanel, false); }
