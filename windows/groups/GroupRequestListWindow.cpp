/*
 * Fills the applicant tab from the group's table and carries the answer back to the session. Open
 * stores the name and posts Build, which turns table entries into Records and rows; ApplyFilter
 * later makes rows again from Records without reading the table. A press on a row comes back as a
 * message to SelectApplicant, which opens the menu whose buttons lead to Answer. Answer sends the
 * decision and asks for the list anew.
 */
#include "windows/groups/GroupRequestListWindow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterSocialEntry.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/widgets/MessageRelayPanel.h"

void GroupRequestListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OpenApplicants", &GroupRequestListWindow::Open);
    // groups::Later posts steps under these shared names, so the entries for Build and
    // RepositionRows have to use the same constants.
    table.Add(groups::BuildStep, &GroupRequestListWindow::Build);
    table.Add(groups::RepositionStep, &GroupRequestListWindow::RepositionRows);
    table.Add("FilterApplicants", &GroupRequestListWindow::ApplyFilter);
    // The row's relay sends this message with the text of its LabelB, which AddRow sets to the
    // applicant's name; that text becomes the argument of SelectApplicant.
    table.Add(MessageRelayPanel::LabelBMessage, &GroupRequestListWindow::SelectApplicant);
    table.Add("AcceptSelected", &GroupRequestListWindow::AcceptSelected);
    table.Add("RejectSelected", &GroupRequestListWindow::RejectSelected);
    table.Add("CloseMenu", &GroupRequestListWindow::CloseMenu);
    table.Add("HideMenu", &GroupRequestListWindow::HideMenu);
    table.Add("SetBusyIndicator", &GroupRequestListWindow::SetBusyIndicator);
}

void GroupRequestListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GroupRequestListWindow>("GroupRequestListWindow")
        .Field("applicantMenu", &GroupRequestListWindow::ApplicantMenu)
        .Field("grid", &GroupRequestListWindow::Grid)
        .Field("rowTemplate", &GroupRequestListWindow::RowTemplate)
        .Field("busyIndicator", &GroupRequestListWindow::BusyIndicator)
        .Field("scrollBar", &GroupRequestListWindow::ScrollBar);
}

void GroupRequestListWindow::Open(std::string groupName) {
    // The name is stored first because Build runs later, without an argument, and looks the entry
    // up by it.
    GroupName = std::move(groupName);
    ClearRows();
    groups::Later(*this, groups::BuildStep);
}

void GroupRequestListWindow::Build() {
    auto entry = groups::FindEntry(GroupName);
    auto applicants = entry ? entry->MembersB.Get() : nullptr;
    // Without an entry or its applicant table the method ends before Records or the busy indicator
    // are touched.
    if (!applicants) return;
    Records.clear();
    groups::SetShown(BusyIndicator, true);
    applicants->ForEach([this](const Value&, const Value& value) {
        auto fields = value.AsTable();
        // A value that is not a table is passed over and gives neither record nor row.
        if (!fields) return;
        const int32_t first = groups::IntOf(*fields, groups::FirstCodeKey);
        const int32_t second = groups::IntOf(*fields, groups::SecondCodeKey);
        // Codes 100 and 101 have captions of their own and any other code falls to the third. With
        // first 101 and second 200 the row reads "Invited" and "Online".
        const std::string_view caption1 = first == 100 ? CaptionK1 : (first == 101 ? CaptionK2 : CaptionK3);
        const std::string_view caption2 = second == 200 ? CaptionS1 : CaptionS2;
        Records.emplace_back(groups::TextOf(*fields, groups::NameKey), groups::IntOf(*fields, groups::PrimaryKey), std::string(caption1),
                             std::string(caption2));
        // The record is stored before its row is made, so the row shows just what a later filter
        // will show.
        AddRow(Records.back());
    });
    RepositionRows();
    groups::SetShown(BusyIndicator, false);
}

void GroupRequestListWindow::AddRow(const ApplicantRecord& record) {
    auto row = groups::PlaceRow(RowTemplate, Grid.get());
    auto relay = row ? row->GetComponent<MessageRelayPanel>() : engine::Ref<MessageRelayPanel>();
    // Without a template, or with one that lacks the relay component, no labels are filled.
    if (!relay) return;
    // The row's buttons send to this window's own object, where the message table routes them.
    relay->Target = engine::Ref<engine::GameObject>(gameObject());
    if (relay->LabelB) relay->LabelB->SetText(record.Name);
    // The column labels may be missing from the layout; the accessor returns null for such an
    // index and the column is left out.
    if (UILabel* label = relay->ApplicantLabel(0)) label->SetText(std::to_string(record.PrimaryValue));
    if (UILabel* label = relay->ApplicantLabel(1)) label->SetText(record.Caption1);
    if (UILabel* label = relay->ApplicantLabel(2)) label->SetText(record.Caption2);
}

// Matching is by case-sensitive substring, and an empty text matches every record. Records stay
// untouched, so a shorter text brings rows back.
void GroupRequestListWindow::ApplyFilter(std::string text) {
    ClearRows();
    groups::SetShown(BusyIndicator, true);
    for (const ApplicantRecord& record : Records)
        if (record.Name.find(text) != std::string::npos) AddRow(record);
    groups::Later(*this, groups::RepositionStep);
    groups::SetShown(BusyIndicator, false);
}

void GroupRequestListWindow::ClearRows() { groups::ClearRows(Grid.get()); }

void GroupRequestListWindow::RepositionRows() { groups::Reposition(Grid.get()); }

bool GroupRequestListWindow::MayAnswer() {
    const int32_t role = groups::GroupRole();
    return role == groups::LeaderRole || role == groups::DeputyRole;
}

void GroupRequestListWindow::OpenMenuFor(const std::string& name) {
    groups::SetShown(ApplicantMenu, true);
    MenuState = 1;
    SelectedName = name;
}

void GroupRequestListWindow::SelectApplicant(std::string name) {
    // With the menu closed, a press opens it for a leader or deputy, and others get a notice
    // instead.
    if (MenuState == 0) {
        if (MayAnswer())
            OpenMenuFor(name);
        else
            groups::Notice(groups::PermissionNotice);
        return;
    }
    // With the menu open, a press closes it and reopens it for a different name. Pressing A, then
    // B, then B again shows A's menu, B's menu and no menu. SelectedName must still hold the old
    // name for the comparison.
    CloseMenu();
    if (name != SelectedName) OpenMenuFor(name);
}

// The answered list is asked for again at once; its rows are gone until the reply is in.
void GroupRequestListWindow::Answer(int32_t value) {
    groups::ClickSound();
    // Closing leaves SelectedName as it is, and the request below still needs it.
    CloseMenu();
    // The role is read again here, as it can have changed while the menu was open.
    if (!MayAnswer()) return;
    auto session = groups::Session();
    // The value is 1 for accept and 0 for reject. The group is named by groups::GroupName(), not
    // by the GroupName field that Build uses.
    if (session) session->SendSocialPairTextRequest(groups::GroupName(), SelectedName, value);
    ClearRows();
    if (session) session->SendSocialNameRequest3(groups::GroupName(), groups::ApplicantListKind);
}

void GroupRequestListWindow::CloseMenu() {
    groups::SetShown(ApplicantMenu, false);
    MenuState = 0;
}

// Unlike CloseMenu this leaves MenuState alone, so the window still counts the menu as open.
void GroupRequestListWindow::HideMenu() { groups::SetShown(ApplicantMenu, false); }
