/*
 * Sets up the trade family at start: the routes first, then the layout classes, then the handler
 * for goods dropped from the bag.
 */
#include "windows/trade/TradeLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/trade/BagItemActionDialog.h"
#include "windows/trade/CostActionPanel.h"
#include "windows/trade/CostActionWindow.h"
#include "windows/trade/GoodsEntryCell.h"
#include "windows/trade/KeywordGridRow.h"
#include "windows/trade/KeywordGridWindow.h"
#include "windows/trade/KeywordIconCell.h"
#include "windows/trade/QuantityPricePanel.h"
#include "windows/widgets/BagCellDragHandle.h"

void RegisterTradeLayouts() {
    // Stands before the check below, so it runs on each call, unlike the rest of the function.
    DeclareTradeRoutes();
    if (UILayoutRegistry::FindBehaviour("CostActionWindow")) return;  // once per run
    GoodsEntryCell::RegisterLayout();
    CostActionWindow::RegisterLayout();
    KeywordIconCell::RegisterLayout();
    KeywordGridRow::RegisterLayout();
    KeywordGridWindow::RegisterLayout();
    CostActionPanel::RegisterLayout();
    BagItemActionDialog::RegisterLayout();
    QuantityPricePanel::RegisterLayout();
    // The drop position is ignored; the record is moved on to the panel, whose result goes back to
    // the caller.
    BagCellOwner::SaleDrop() = [](uint32_t shopId, engine::Vector3, std::shared_ptr<InterStatRecord> record) {
        return CostActionPanel::TakeFromBag(shopId, std::move(record));
    };
}
