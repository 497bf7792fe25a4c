#include "windows/bag/BagLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/bag/BagCellDragHandle.h"
#include "windows/bag/BagWindow.h"
#include "windows/bag/CooldownFill.h"
#include "windows/bag/EquipSpr.h"

void RegisterBagLayouts() {
    if (UILayoutRegistry::FindBehaviour("BagWindow")) return;  // once per run
    EquipSpr::RegisterLayout();
    BagCellDragHandle::RegisterLayout();
    CooldownFill::RegisterLayout();
    BagWindow::RegisterLayout();
}
