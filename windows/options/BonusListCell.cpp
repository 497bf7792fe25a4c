/*
 * Passes a click on a cell to its panel as the cell's index. The layout binds the widgets and
 * numbers, but Panel is not among them and has to be set by the code that makes the cell.
 */
#include "windows/options/BonusListCell.h"

#include "platform/engine/MessageTable.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/options/FourValuePanel.h"

void BonusListCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &BonusListCell::OnClick);
}

void BonusListCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<BonusListCell>("BonusListCell")
        .Field("icon", &BonusListCell::Icon)
        .Field("clickRelay", &BonusListCell::ClickRelay)
        .Field("panelRelay", &BonusListCell::PanelRelay)
        .Field("index", &BonusListCell::Index)
        .Field("bagPosition", &BonusListCell::BagPosition)
        .Field("goodsId", &BonusListCell::GoodsId)
        .Field("rateBonus", &BonusListCell::RateBonus);
}

void BonusListCell::OnClick() {
    // A cell without a panel ignores the click; the panel itself checks the index and skips empty
    // cells.
    if (Panel) Panel->SelectEntry(Index);
}
