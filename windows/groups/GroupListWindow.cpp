/*
 * Keeps a copy of the session's social entries in Records and shows it as rows under Grid, a page
 * at a time. Opening runs through named later steps: Open clears the rows, Build copies and sorts,
 * and FillFirstPage adds the first page. Update then calls LoadNextPage, which appends rows while
 * the scroll bar stands at its end. A column sort reorders Records and fills again from the top,
 * while ApplyFilter shows the matches in Records and holds the paging off through FilterMode.
 */
#include "windows/groups/GroupListWindow.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterSocialEntry.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/widgets/MessageRelayPanel.h"
#include "windows/widgets/OrdinalText.h"

void GroupListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OpenGroupList", &GroupListWindow::Open);
    table.Add(std::string(groups::BuildStep), &GroupListWindow::Build);
    table.Add(std::string(groups::FillStep), &GroupListWindow::FillFirstPage);
    table.Add(std::string(groups::RepositionStep), &GroupListWindow::RepositionRows);
    table.Add("SortByName", &GroupListWindow::SortByName);
    table.Add("SortByKey1", &GroupListWindow::SortByKey1);
    table.Add("SortByKey2", &GroupListWindow::SortByKey2);
    table.Add("SortByKey3", &GroupListWindow::SortByKey3);
    table.Add("FilterGroupList", &GroupListWindow::ApplyFilter);
    table.Add(std::string(MessageRelayPanel::ValueMessage), &GroupListWindow::RequestJoin);
    table.Add("SendQuitRequest", &GroupListWindow::SendQuitRequest);
    table.Add("OnButtonSound", &GroupListWindow::OnButtonSound);
    table.Add("SetBusyIndicator", &GroupListWindow::SetBusyIndicator);
    table.Add("ArmPaging", &GroupListWindow::ArmPaging);
}

void GroupListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GroupListWindow>("GroupListWindow")
        .Field("grid", &GroupListWindow::Grid)
        .Field("rowTemplate", &GroupListWindow::RowTemplate)
        .Field("busyIndicator", &GroupListWindow::BusyIndicator)
        .Field("scrollBar", &GroupListWindow::ScrollBar)
        .Field("interaction", &GroupListWindow::Interaction);
}

bool GroupListWindow::IsPendingApplicant() { return groups::IsPendingApplicant(); }

void GroupListWindow::Open() {
    FilterMode = false;
    ClearRows();
    groups::Later(*this, groups::BuildStep);
}

// Records is emptied before the session is asked for, so without a session or a table the list
// comes out empty instead of keeping old groups.
void GroupListWindow::Build() {
    Records.clear();
    auto session = groups::Session();
    if (auto table = session ? session->GetSocialEntries() : nullptr) {
        // The monitor is held for the whole walk over the shared table; the sort below works on
        // the copy, after the lock is released.
        std::lock_guard lock(table->Monitor());
        for (const auto& [name, entry] : *table) {
            if (!entry) continue;
            Records.emplace_back(name, entry->Value5, entry->Value3, entry->Value1, entry->Value7, 0, entry->TextC.Optional());
        }
    }
    SortByDefault();
}

void GroupListWindow::SortByDefault() {
    group_records::SortByDefault(Records);
    ClearRows();
    groups::Later(*this, groups::FillStep);
}

// A column sort shows the whole list again, so it leaves the filter.
void GroupListWindow::SortByColumn(ListSortMode mode, int32_t& toggle) {
    group_records::SortByColumn<ListRecordAscComparer, ListRecordDescComparer>(Records, mode, toggle);
    FilterMode = false;
    ClearRows();
    groups::Later(*this, groups::FillStep);
}

void GroupListWindow::SetBusy(bool busy) {
    groups::SetShown(BusyIndicator, busy);
    if (Interaction) Interaction->SetEnabled(!busy);
}

void GroupListWindow::AddRows(size_t from, size_t to) {
    SetBusy(true);
    for (size_t i = from; i < to && i < Records.size(); ++i) AddRow(i, false);
    RepositionRows();
    SetBusy(false);
}

// Every first page starts the paging afresh, so a refreshed list pages through all its rows again.
void GroupListWindow::FillFirstPage() {
    const auto count = static_cast<int32_t>(Records.size());
    // Whole pages only: 25 records give 2, and the 5 left over come with the last LoadNextPage.
    // With 7 records the count is 0, so all rows go in at once and there is nothing to page.
    PageCount = count / PageSize;
    PagesShown = 0;
    PagingArmed = true;
    AddRows(0, PageCount == 0 ? Records.size() : static_cast<size_t>(PageSize));
}

void GroupListWindow::LoadNextPage() {
    // Update calls this again and again, so all conditions must hold together: the bar past 0.99,
    // paging armed, no filter and at least one whole page.
    if (!ScrollBar || ScrollBar->value() <= 0.99f || !PagingArmed || FilterMode || PageCount <= 0) return;
    // With 25 records the first pass adds indices 10 to 19, the second 20 to 24, and the third
    // only disarms the paging. With exactly 20 records the second pass adds no row.
    if (PagesShown < PageCount - 1) {
        AddRows(static_cast<size_t>((PagesShown + 1) * PageSize), static_cast<size_t>((PagesShown + 2) * PageSize));
        ++PagesShown;
    } else if (PagesShown == PageCount - 1) {
        AddRows(static_cast<size_t>(PageCount * PageSize), Records.size());
        ++PagesShown;
    } else {
        PagingArmed = false;
    }
}

void GroupListWindow::ApplyFilter(std::string text) {
    CancelInvoke(groups::FillStep);  // a pending first page would land on top of the filtered rows
    // Stays set until Open or a column sort clears it; without it, scrolling would append
    // unfiltered pages below the matches. An empty text matches every record.
    FilterMode = true;
    ClearRows();
    groups::SetShown(BusyIndicator, true);
    for (size_t i = 0; i < Records.size(); ++i)
        if (Records[i].Name.find(text) != std::string::npos) AddRow(i, true);
    groups::SetShown(BusyIndicator, false);
    groups::Later(*this, groups::RepositionStep);
}

void GroupListWindow::AddRow(size_t i, bool filtered) {
    auto row = groups::PlaceRow(RowTemplate, Grid.get());
    if (!row) return;
    ListRecord& record = Records[i];
    if (!filtered) row->SetName(std::string(RowPrefix) + std::to_string(i + 1));
    auto relay = row->GetComponent<MessageRelayPanel>();
    if (!relay) return;
    relay->Target = engine::Ref<engine::GameObject>(gameObject());
    // A filtered row keeps the place the record had in the full list.
    const size_t place = filtered ? static_cast<size_t>(record.Position > 0 ? record.Position - 1 : 3) : i;
    // Places count from zero: a filtered record with Position 2 has place 1 and takes the second
    // badge sprite, while one without a Position above zero gets 3 and the plain sprite.
    const bool badged = place < 3;
    for (UISprite* sprite : {relay->BadgeSpriteA.get(), relay->BadgeSpriteB.get()})
        if (sprite) sprite->SetSpriteName(std::string(badged ? BadgeSprites[place] : PlainSprite));
    groups::SetShown(relay->BadgeWidget, badged);
    // Past the three medals the place reads as its number.
    if (auto placeLabel = row->transform()->Find(std::string(PlaceLabel))) {
        const int32_t shownPlace = filtered && record.Position > 0 ? record.Position : static_cast<int32_t>(i) + 1;
        if (auto label = placeLabel->gameObject()->GetComponent<UILabel>()) label->SetText(badged ? std::string() : OrdinalText(shownPlace));
        placeLabel->gameObject()->SetActive(!badged);
    }
    if (!filtered) {
        // Written for full rows only, because a later filter reads it to give the record the same
        // place.
        record.Position = static_cast<int32_t>(i) + 1;
        relay->Position = record.Position;
    }
    // The relay carries the name as stored, since that is the table's key and what RequestJoin
    // hands on; the label shows the cleaned form.
    relay->Value = record.Name;
    // Skips a column the row has no label for. Column 1 shows SortKey3, the separator and Limit in
    // a full row, but SortKey3 alone in a filtered one.
    auto set = [&](size_t column, std::string text) {
        if (UILabel* label = relay->GroupLabel(column)) label->SetText(std::move(text));
    };
    set(0, group_records::CleanName(record.Name));
    set(1, filtered ? std::to_string(record.SortKey3)
                    : std::to_string(record.SortKey3) + std::string(groups::Separator) + std::to_string(record.Limit));
    set(2, std::string(LevelPrefix) + std::to_string(record.SortKey2));
    set(3, group_records::CleanOptional(record.Text));
    set(4, std::to_string(record.SortKey1));
}

void GroupListWindow::RepositionRows() { groups::Reposition(Grid.get()); }

void GroupListWindow::ClearRows() { groups::ClearRows(Grid.get()); }

// The panel checks level and membership itself.
void GroupListWindow::RequestJoin(std::string name) { groups::SendToPanel(*this, SubmitMessage, name); }

// Sends the same session request as GroupManageWindow::QuitGroup.
void GroupListWindow::SendQuitRequest() {
    groups::ClickSound();
    if (auto session = groups::Session()) session->SendSocialListRequest();
}

void GroupListWindow::OnButtonSound() { groups::ClickSound(); }
