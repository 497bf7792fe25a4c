/*
 * Builds a row of item cells from one comma-separated string and forwards the claim button as a
 * text command. BuildList and OnClaimClick are reached by name through the message table, and the
 * cells fill themselves through the inherited FillCell. The layout fields supply the cell prefab
 * and its parent; without the parent no row is built.
 */
#include "windows/littlemap/SpinnerCellListPanel.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "windows/littlemap/ItemListOpener.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

void SpinnerCellListPanel::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("BuildList", &SpinnerCellListPanel::BuildList);
    table.Add("OnClaimClick", &SpinnerCellListPanel::OnClaimClick);
}

void SpinnerCellListPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SpinnerCellListPanel>("SpinnerCellListPanel")
        .Field("numberSprite", &SpinnerCellListPanel::NumberSprite)
        .Field("buttonSprite", &SpinnerCellListPanel::ButtonSprite)
        .Field("doneMark", &SpinnerCellListPanel::DoneMark)
        .Field("claimButton", &SpinnerCellListPanel::ClaimButtonObject)
        .Field("cellParent", &SpinnerCellListPanel::CellParent)
        .Field("cellPrefab", &SpinnerCellListPanel::CellPrefab);
}

void SpinnerCellListPanel::BuildList(std::string items) {
    if (!CellParent || items.empty()) return;
    // Each entry is an id with an optional star and count: "1203*5,1300" gives a cell named 1203
    // labelled 5, then a cell named 1300 with an empty label.
    const auto entries = server_text::Split(items, ',');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (entry.empty()) continue;
        // The x position comes from the entry's index, so cells stand at -276, -156, -36 and so
        // on, and a skipped empty entry leaves its gap in the row.
        auto cellObject = templates::Place(CellPrefab, CellParent->transform(), {120.0f * static_cast<float>(i) - 276, 0, -1});
        if (!cellObject) return;
        auto cell = cellObject->GetComponent<SpinnerIconCell>();
        if (!cell) continue;
        const std::string id = server_text::Head(entry, '*');
        const size_t star = entry.find('*');
        // Clicks on the cell are directed to this panel's own object.
        cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
        cellObject->SetName(id);
        if (cell->Label) cell->Label->SetText(star == std::string::npos ? std::string() : entry.substr(star + 1));
        FillCell(cell, server_text::ToInt(id));
    }
}

void SpinnerCellListPanel::OnClaimClick() {
    GameGlobals::PlayClickSound();
    // Without a session the click sound still plays, but no command goes out.
    if (auto session = GameGlobals::Session.Get())
        session->SendTextCommand(ItemListOpener::CommandText(), "", ItemListOpener::ClaimArgument);
}
