/*
 * Connects the storage windows to the layout loader and makes one popup answer the widgets'
 * requests for item information.
 */
#include "windows/storage/StorageLayouts.h"

#include <string>

#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/SpinnerCellHost.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/storage/ResourceTextureWidget.h"
#include "windows/storage/SlideInPanel.h"
#include "windows/storage/StorageWindow.h"

void RegisterStorageLayouts() {
    DeclareStorageRoutes();
    // ItemInfoPopup stands for the whole group here; the routes above are declared on each call.
    if (UILayoutRegistry::FindBehaviour("ItemInfoPopup")) return;  // once per run
    ItemInfoPopup::RegisterLayout();
    StorageWindow::RegisterLayout();
    SlideInPanel::RegisterLayout();
    ResourceTextureWidget::RegisterLayout();
}

void UseItemInfoPopup(const engine::Ref<ItemInfoPopup>& popup) {
    // The handler holds its own reference and tests it when called, not now.
    auto show = [popup](int32_t goodsId) {
        if (popup) popup->Show(nullptr, goodsId, std::string(), 0, 0);
    };
    PopSeams::ShowItemInfo = show;
    SpinnerCellHost::ItemInfoHandler() = show;
    // A request by name passes id 0 with the name; by id, the name is empty.
    SpinnerCellHost::ItemInfoByNameHandler() = [popup](const std::string& name) {
        if (popup) popup->Show(nullptr, 0, name, 0, 0);
    };
}
