/*
 * Shows a group's members as rows and acts on the one selected. Rebuild reads the member table of
 * the group's entry into Records, SortByRole orders them, and a named later step runs FillRows. A
 * row's message reaches SelectMember, which opens the member menu and stores SelectedName for the
 * menu's buttons. Changes to a member go through SendMemberValue, which checks the player's role,
 * sends the request and has the member list requested again through Refresh.
 */
#include "windows/groups/GroupMemberListWindow.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/widgets/MessageRelayPanel.h"

void GroupMemberListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RebuildMembers", &GroupMemberListWindow::Rebuild);
    table.Add(RowFillStep, &GroupMemberListWindow::FillRows);
    table.Add(groups::RepositionStep, &GroupMemberListWindow::RepositionRows);
    table.Add(RequestStep, &GroupMemberListWindow::RequestMembers);
    table.Add("SortByName", &GroupMemberListWindow::SortByName);
    table.Add("SortByPrimary", &GroupMemberListWindow::SortByPrimary);
    table.Add("SortBySecondary", &GroupMemberListWindow::SortBySecondary);
    table.Add("FilterMembers", &GroupMemberListWindow::ApplyFilter);
    table.Add(MessageRelayPanel::LabelAMessage, &GroupMemberListWindow::SelectMember);
    table.Add("ChatWithSelected", &GroupMemberListWindow::ChatWithSelected);
    table.Add("InspectSelected", &GroupMemberListWindow::InspectSelected);
    table.Add("NameActionSelected", &GroupMemberListWindow::NameActionSelected);
    table.Add("PartyInviteSelected", &GroupMemberListWindow::PartyInviteSelected);
    table.Add("SetMemberValueOne", &GroupMemberListWindow::SetMemberValueOne);
    table.Add("SetMemberValueZero", &GroupMemberListWindow::SetMemberValueZero);
    table.Add("SetMemberValueZeroLeader", &GroupMemberListWindow::SetMemberValueZeroLeader);
    table.Add("OpenRoleMenu", &GroupMemberListWindow::OpenRoleMenu);
    table.Add("AssignOwnRole", &GroupMemberListWindow::AssignOwnRole);
    table.Add("CloseRoleMenu", &GroupMemberListWindow::CloseRoleMenu);
    table.Add("CloseMemberMenu", &GroupMemberListWindow::CloseMemberMenu);
    table.Add("HideMenus", &GroupMemberListWindow::HideMenus);
    table.Add("SetBusyIndicator", &GroupMemberListWindow::SetBusyIndicator);
}

void GroupMemberListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GroupMemberListWindow>("GroupMemberListWindow")
        .Field("memberMenu", &GroupMemberListWindow::MemberMenu)
        .Field("roleMenu", &GroupMemberListWindow::RoleMenu)
        .Field("caption", &GroupMemberListWindow::Caption)
        .Field("grid", &GroupMemberListWindow::Grid)
        .Field("rowTemplate", &GroupMemberListWindow::RowTemplate)
        .Field("busyIndicator", &GroupMemberListWindow::BusyIndicator)
        .Field("scrollBar", &GroupMemberListWindow::ScrollBar);
}

bool GroupMemberListWindow::IsPendingApplicant() { return groups::IsPendingApplicant(); }

void GroupMemberListWindow::Rebuild(std::string groupName) {
    if (groups::IsPendingApplicant()) return;
    auto entry = groups::FindEntry(groupName);
    // Both lookups come before the clear, so an unknown group or an entry without a member table
    // leaves the present list standing.
    auto members = entry ? entry->MembersA.Get() : nullptr;
    if (!members) return;
    Records.clear();
    members->ForEach([this](const Value&, const Value& value) {
        auto fields = value.AsTable();
        if (!fields) return;
        Records.emplace_back(groups::TextOf(*fields, groups::NameKey), groups::IntOf(*fields, groups::PrimaryKey),
                             groups::IntOf(*fields, groups::SecondaryKey), groups::IntOf(*fields, groups::RoleKey),
                             group_records::FormatTime(groups::IntOf(*fields, groups::TimeKey)), groups::IntOf(*fields, groups::ExtraKey));
    });
    SortByRole();
}

void GroupMemberListWindow::SortByRole() {
    // The sort keeps no order among records the comparer finds equal, so such members may change
    // places from one rebuild to the next.
    std::sort(Records.begin(), Records.end(), MemberRecordDescComparer(3));
    ClearRows();
    groups::Later(*this, RowFillStep);
}

void GroupMemberListWindow::SortByColumn(ListSortMode mode, int32_t& toggle) {
    group_records::SortByColumn<MemberRecordAscComparer, MemberRecordDescComparer>(Records, mode, toggle);
    ClearRows();
    groups::Later(*this, RowFillStep);
}

void GroupMemberListWindow::AddRow(const MemberRecord& record) {
    auto row = groups::PlaceRow(RowTemplate, Grid.get());
    auto relay = row ? row->GetComponent<MessageRelayPanel>() : engine::Ref<MessageRelayPanel>();
    if (!relay) return;
    // The relay points back at this window's object, where LabelAMessage is bound to SelectMember.
    relay->Target = engine::Ref<engine::GameObject>(gameObject());
    if (relay->LabelA) relay->LabelA->SetText(record.Name);
    std::string primary = std::to_string(record.PrimaryValue);
    // With PrimaryValue 40 and PrimaryExtra 3 the text is 40, ExtraOpening, 3 and ExtraClosing. An
    // extra of 0 leaves just 40, while a negative one is still shown.
    if (record.PrimaryExtra != 0) primary += std::string(ExtraOpening) + std::to_string(record.PrimaryExtra) + std::string(ExtraClosing);
    if (UILabel* label = relay->MemberLabel(0)) label->SetText(primary);
    if (UILabel* label = relay->MemberLabel(1)) label->SetText(std::to_string(record.SecondaryValue));
    groups::ShowRole(relay->MemberLabel(2), record.Role);
    if (UILabel* label = relay->MemberLabel(3)) label->SetText(record.TimeText);
}

void GroupMemberListWindow::FillRows() {
    groups::SetShown(BusyIndicator, true);
    for (const MemberRecord& record : Records) AddRow(record);
    RepositionRows();
    groups::SetShown(BusyIndicator, false);
}

// Records stays whole, so the next filter searches all members again and the next sort brings all
// rows back. An empty text matches everyone, and the search compares exact bytes, so case counts.
void GroupMemberListWindow::ApplyFilter(std::string text) {
    CancelInvoke(RowFillStep);  // a pending fill would land on top of the filtered rows
    ClearRows();
    groups::SetShown(BusyIndicator, true);
    for (const MemberRecord& record : Records)
        if (record.Name.find(text) != std::string::npos) AddRow(record);
    groups::SetShown(BusyIndicator, false);
    groups::Later(*this, groups::RepositionStep);
}

void GroupMemberListWindow::RepositionRows() { groups::Reposition(Grid.get()); }

void GroupMemberListWindow::ClearRows() { groups::ClearRows(Grid.get()); }

void GroupMemberListWindow::OpenMenuFor(const std::string& name) {
    groups::SetShown(MemberMenu, true);
    MenuState = 1;
    SelectedName = name;
}

void GroupMemberListWindow::SelectMember(std::string name) {
    if (Caption) {
        std::string caption = name;
        const std::string cleaned = group_records::CleanName(name);
        // Only a name that CleanName changes gets the prefixed caption, and the prefix follows the
        // player's own role, not the member's. For any other role, or a name that was clean
        // already, the caption is the name as it came.
        if (cleaned != name) {
            const int32_t role = groups::GroupRole();
            if (role == groups::LeaderRole) caption = std::string(LeaderPrefix) + cleaned + std::string(CaptionClosing);
            if (role == groups::DeputyRole) caption = std::string(DeputyPrefix) + cleaned + std::string(CaptionClosing);
        }
        Caption->SetText(caption);
    }
    const bool self = name == groups::PlayerName();
    // At MenuState 0 a click opens the menu. Otherwise the menu closes first: a click on the same
    // name ends there, and one on another name opens it again. So Ann twice opens and closes,
    // while Ann then Bob leaves the menu open for Bob. The player's own row only brings the
    // notice, though it closes a menu that was open.
    if (MenuState == 0) {
        if (self)
            groups::Notice(SelfNotice);
        else
            OpenMenuFor(name);
        return;
    }
    CloseMemberMenu();
    if (self)
        groups::Notice(SelfNotice);
    else if (name != SelectedName)
        OpenMenuFor(name);
}

// The selected name goes out as the message's text, so SelectedName must be set before any action
// comes through here.
void GroupMemberListWindow::PostForSelected(int32_t kind, int32_t param) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, Value::Text(SelectedName), param));
}

void GroupMemberListWindow::ChatWithSelected() {
    groups::ClickSound();
    // Closing resets MenuState but not SelectedName, which the message below still needs.
    CloseMemberMenu();
    PostForSelected(0x0C04);
}

void GroupMemberListWindow::InspectSelected() {
    groups::ClickSound();
    CloseMemberMenu();
    PostForSelected(0x0F03, 1);
}

void GroupMemberListWindow::NameActionSelected() {
    groups::ClickSound();
    CloseMemberMenu();
    PostForSelected(0x0202);
}

void GroupMemberListWindow::PartyInviteSelected() {
    groups::ClickSound();
    // The menu closes before the party checks, so a refused invitation closes it as well.
    CloseMemberMenu();
    auto player = groups::Player();
    // The party fields of the player record: the party's id and its leader's name (0x3F23).
    if (!player || player->Value60 == 0) {
        groups::Notice(NoPartyNotice);
        return;
    }
    if (player->ExtraTextA.Get() != player->Name.Get()) {
        groups::Notice(NotPartyLeaderNotice);
        return;
    }
    PostForSelected(0x0102);
}

void GroupMemberListWindow::Refresh() {
    ClearRows();
    groups::Later(*this, RequestStep);
}

// Returns whether the player's role is among those allowed, which decides the callers' permission
// notice. True does not tell that there was a session to take the request.
bool GroupMemberListWindow::SendMemberValue(int32_t value, std::initializer_list<int32_t> roles) {
    const int32_t role = groups::GroupRole();
    if (std::find(roles.begin(), roles.end(), role) == roles.end()) return false;
    if (auto session = groups::Session()) session->SendSocialPairTextRequest(groups::GroupName(), SelectedName, value);
    // The rows are cleared at once and the member list is requested in a later step; Records keeps
    // the old members until Rebuild replaces them.
    Refresh();
    return true;
}

void GroupMemberListWindow::SetMemberValueOne() {
    groups::ClickSound();
    CloseMemberMenu();
    if (!SendMemberValue(1, {groups::LeaderRole})) groups::Notice(groups::PermissionNotice);
}

// Sends the same value as SetMemberValueZeroLeader, but a deputy may use this one too.
void GroupMemberListWindow::SetMemberValueZero() {
    groups::ClickSound();
    CloseMemberMenu();
    if (!SendMemberValue(0, {groups::LeaderRole, groups::DeputyRole})) groups::Notice(groups::PermissionNotice);
}

void GroupMemberListWindow::SetMemberValueZeroLeader() {
    groups::ClickSound();
    CloseMemberMenu();
    if (!SendMemberValue(0, {groups::LeaderRole})) groups::Notice(groups::PermissionNotice);
}

// The member menu makes way for the role menu; SelectedName stays, so AssignOwnRole still knows
// whom it concerns.
void GroupMemberListWindow::OpenRoleMenu() {
    groups::ClickSound();
    CloseMemberMenu();
    const int32_t role = groups::GroupRole();
    if (role == groups::LeaderRole || role == groups::DeputyRole)
        groups::SetShown(RoleMenu, true);
    else
        groups::Notice(groups::PermissionNotice);
}

// The player hands the selected member a role of their own rank; a plain member sends nothing.
void GroupMemberListWindow::AssignOwnRole() {
    groups::ClickSound();
    const int32_t role = groups::GroupRole();
    // The role is both the value sent and the only role allowed to send it. The menu closes below
    // whether or not a request went out.
    if (role == groups::LeaderRole || role == groups::DeputyRole) SendMemberValue(role, {role});
    groups::SetShown(RoleMenu, false);
}

void GroupMemberListWindow::CloseRoleMenu() {
    groups::ClickSound();
    groups::SetShown(RoleMenu, false);
}

void GroupMemberListWindow::RequestMembers() {
    if (auto session = groups::Session()) session->SendSocialNameRequest3(groups::GroupName(), groups::MemberListKind);
}

// MenuState returns to 0 along with the panel, so the next SelectMember opens the menu straight
// away.
void GroupMemberListWindow::CloseMemberMenu() {
    groups::SetShown(MemberMenu, false);
    MenuState = 0;
}

void GroupMemberListWindow::HideMenus() {
    groups::SetShown(MemberMenu, false);
    groups::SetShown(RoleMenu, false);
}
