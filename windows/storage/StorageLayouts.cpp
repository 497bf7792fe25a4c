#include "windows/storage/StorageLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/storage/ItemInfoPopup.h"
#include "windows/storage/ResourceTextureWidget.h"
#include "windows/storage/SlideInPanel.h"
#include "windows/storage/StorageWindow.h"

void RegisterStorageLayouts() {
    if (UILayoutRegistry::FindBehaviour("ItemInfoPopup")) return;  // once per run
    ItemInfoPopup::RegisterLayout();
    StorageWindow::RegisterLayout();
    SlideInPanel::RegisterLayout();
    ResourceTextureWidget::RegisterLayout();
}
