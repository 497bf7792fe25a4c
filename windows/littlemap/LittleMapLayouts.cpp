/*
 * Sets up the corner map's family in two steps: the window and request tables first, then the
 * behaviour classes, which the layout loader finds by name. The tables are declared on every call,
 * while the class registrations stand behind a guard that lets them run once. A class added to the
 * family needs its line in this list.
 */
#include "windows/littlemap/LittleMapLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/littlemap/CellListPanel.h"
#include "windows/littlemap/CellListRow.h"
#include "windows/littlemap/ClaimDetailPanel.h"
#include "windows/littlemap/ItemCommandButton.h"
#include "windows/littlemap/ItemCommandGridWindow.h"
#include "windows/littlemap/ItemEntryCell.h"
#include "windows/littlemap/ItemEntryListWindow.h"
#include "windows/littlemap/ItemListOpener.h"
#include "windows/littlemap/ItemListWindow.h"
#include "windows/littlemap/ItemSlotEntry.h"
#include "windows/littlemap/ItemSlotListPanel.h"
#include "windows/littlemap/LabelFontAppliers.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/littlemap/PressMessageRelay.h"
#include "windows/littlemap/PressNameTip.h"
#include "windows/littlemap/SpinnerCellGridPanel.h"
#include "windows/littlemap/SpinnerCellListPanel.h"
#include "windows/widgets/WidgetLayouts.h"
#include "windows/littlemap/TwoSpriteBlinker.h"

void RegisterLittleMapLayouts() {
    DeclareLittleMapRoutes();
    // The guard looks up the name of the class registered last below, so finding it means the
    // earlier lines have run too. A new registration belongs above that last line, and anything
    // that must happen on every call belongs above this guard.
    if (UILayoutRegistry::FindBehaviour("LittleMap")) return;  // once per run
    RegisterWidgetLayouts();  // the item cells and scroll thumbs its lists are built of
    ItemEntryCell::RegisterLayout();
    SpinnerCellListPanel::RegisterLayout();
    ItemListOpener::RegisterLayout();
    ItemListRow::RegisterLayout();
    ItemListWindow::RegisterLayout();
    SpinnerCellGridPanel::RegisterLayout();
    ItemCommandGridWindow::RegisterLayout();
    ClaimDetailPanel::RegisterLayout();
    ItemSlotEntry::RegisterLayout();
    ItemSlotListPanel::RegisterLayout();
    ItemCommandButton::RegisterLayout();
    CellListRow::RegisterLayout();
    CellListPanel::RegisterLayout();
    ItemEntryListWindow::RegisterLayout();
    PressMessageRelay::RegisterLayout();
    PressNameTip::RegisterLayout();
    TwoSpriteBlinker::RegisterLayout();
    RegisterFontApplierLayouts();
    LittleMap::RegisterLayout();
}
