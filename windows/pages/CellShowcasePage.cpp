/*
 * Fills a fixed page of cells when it starts and routes its taps. BuildCells places the cells from
 * the template and makes this page their click target, so that a tapped cell can report back here;
 * ShowItemInfo hands the goods id to the handler shared through SpinnerCellHost. The buttons reach
 * the page by the names put in the message table.
 */
#include "windows/pages/CellShowcasePage.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/SpinnerCellHost.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

void CellShowcasePage::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("BuildCells", &CellShowcasePage::BuildCells);
    table.Add("Close", &CellShowcasePage::Close);
    table.Add("OnButton1", &CellShowcasePage::OnButton1);
    table.Add("OnButton2", &CellShowcasePage::OnButton2);
    table.Add("OnButton3", &CellShowcasePage::OnButton3);
    table.Add("ShowItemInfo", &CellShowcasePage::ShowItemInfo);
    table.Add("PlayClick", &CellShowcasePage::PlayClick);
}

void CellShowcasePage::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CellShowcasePage>("CellShowcasePage")
        .Field("rowLabels", &CellShowcasePage::RowLabels)
        .Field("rowObjects", &CellShowcasePage::RowObjects)
        .Field("rowSprites", &CellShowcasePage::RowSprites)
        .Field("rowParents", &CellShowcasePage::RowParents)
        .Field("cellPrefab", &CellShowcasePage::CellPrefab);
}

void CellShowcasePage::BuildCells() {
    for (size_t t = 0; t < 3; ++t) {
        // A missing title or row parent ends the build at that row.
        if (t >= RowLabels.size() || !RowLabels[t] || t >= RowParents.size() || !RowParents[t]) return;
        RowLabels[t]->SetText(std::string(RowTitle));
        for (int j = 0; j < 6; ++j) {
            // Positions are relative to the row's parent and 105 apart from 0, so the sixth cell
            // stands at 525.
            auto cell = templates::Place(CellPrefab, RowParents[t].get(), {static_cast<float>(j) * CellSpacing, 0, -1});
            // A failed placement ends the whole build, later rows included, since they use the
            // same prefab.
            if (!cell) return;
            if (auto spinner = cell->GetComponent<SpinnerIconCell>()) spinner->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
        }
    }
}

void CellShowcasePage::Close() {
    PlayClick();
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1702, EnvelopeData()));
}

void CellShowcasePage::ShowItemInfo(int32_t goodsId) {
    // The handler may be unset; a tap then does nothing.
    if (auto& handler = SpinnerCellHost::ItemInfoHandler()) handler(goodsId);
}

void CellShowcasePage::PlayClick() { GameGlobals::PlayClickSound(); }
