/*
 * Builds a fixed number of reward rows from a server text and shows how far the player has come
 * through them. ApplyText keeps the text and BuildRows replaces the rows, storing each row's
 * button and done mark under the same index. MarkStep later uses these to stamp a single row
 * without a rebuild. Icon notices are passed on to the rows.
 */
#include "windows/littlemap/ItemListOpener.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/widgets/ServerText.h"
#include "windows/littlemap/SpinnerCellListPanel.h"
#include "windows/widgets/Templates.h"

std::string_view ItemListOpener::CommandText() { return NoticeCommand(WindowId); }

void ItemListOpener::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ApplyText", &ItemListOpener::ApplyText);
    table.Add("MarkStep", &ItemListOpener::MarkStep);
    table.Add("OnFeatureClick", &ItemListOpener::OnFeatureClick);
    table.Add("OnButtonSound", &ItemListOpener::OnButtonSound);
    table.Add("OnRowIconReady", &ItemListOpener::OnRowIconReady);
}

void ItemListOpener::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemListOpener>("ItemListOpener")
        .Field("rowParent", &ItemListOpener::RowParent)
        .Field("rowPrefab", &ItemListOpener::RowPrefab);
}

void ItemListOpener::ApplyText(std::string text) {
    Text = std::move(text);
    BuildRows();
}

// The text reads row#row?step_state, and anything after a '|' in the second part is dropped. With
// "a#b#c?1_1" row 0 is done, row 1 has its claim button enabled and row 2 has it disabled.
void ItemListOpener::BuildRows() {
    const auto parts = server_text::Split(Text, '?');
    const std::string rows = server_text::Field(parts, 0);
    const std::string head = server_text::Head(server_text::Field(parts, 1), '|');
    const auto step = server_text::Split(head, '_');
    // Both values must be present; otherwise the step and state of the former text stay in force.
    if (step.size() >= 2 && !step[0].empty() && !step[1].empty()) {
        CurrentStep = server_text::ToInt(step[0]);
        StepState = server_text::ToInt(step[1]);
    }
    // A second text replaces the rows of the first.
    if (RowParent) templates::DestroyChildren(RowParent->transform());
    Rows.clear();
    RowButtons.clear();
    RowDoneMarks.clear();
    if (!RowParent) return;
    const auto groups = server_text::Split(rows, '#');
    for (int i = 0; i < RowCount; ++i) {
        // Rows stand 162 apart, the first at 162 and the second at 0.
        auto rowObject = templates::Place(RowPrefab, RowParent->transform(), {0, 162.0f - 162.0f * static_cast<float>(i), -1});
        if (!rowObject) return;
        auto row = rowObject->GetComponent<SpinnerCellListPanel>();
        if (!row) continue;
        Rows.push_back(row);
        row->IconMaterials = RowMaterials;
        if (row->NumberSprite) row->NumberSprite->SetSpriteName(std::string(claim_looks::NumberPrefix) + std::to_string(i + 1));
        row->BuildList(server_text::Field(groups, static_cast<size_t>(i)));
        // Null entries are stored too, which keeps the two vectors equally long.
        RowButtons.push_back(row->ClaimButtonObject);
        RowDoneMarks.push_back(row->DoneMark);
        // CurrentStep counts the finished rows, so it is also the index of the row now in turn.
        if (i < CurrentStep) {
            if (row->ClaimButtonObject) row->ClaimButtonObject->SetActive(false);
            if (row->DoneMark) row->DoneMark->SetActive(true);
        } else {
            claim_looks::SetClaimButton(row->ClaimButtonObject, i == CurrentStep && StepState == 1);
            if (row->DoneMark) row->DoneMark->SetActive(false);
        }
    }
}

// The number counts from one: "2" marks the row at index 1. Zero, a negative number or one past
// the rows built is ignored. CurrentStep is left alone, as the next full text brings its own.
void ItemListOpener::MarkStep(std::string text) {
    const int32_t n = server_text::ToInt(server_text::Head(text, '?'));
    if (n <= 0 || static_cast<size_t>(n) > RowButtons.size() || static_cast<size_t>(n) > RowDoneMarks.size()) return;
    const auto at = static_cast<size_t>(n - 1);
    if (RowButtons[at]) RowButtons[at]->SetActive(false);
    claim_looks::Stamp(RowDoneMarks[at]);
}

void ItemListOpener::OnFeatureClick() {
    GameGlobals::PlayClickSound();
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(FeatureKind, EnvelopeData{}));
}

void ItemListOpener::OnButtonSound() { GameGlobals::PlayClickSound(); }

// The file name does not tell which row asked for it, so each row still there is told.
void ItemListOpener::OnRowIconReady(std::string fileName) {
    for (auto& row : Rows)
        if (row) row->OnIconReady(fileName);
}
