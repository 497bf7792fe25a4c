/*
 * Registers the bag's layouts and joins the storage window and the scene to the bag through stored
 * callbacks. These look the window up through the manager on each call, so they can be connected
 * before the bag window exists and find whichever one is there at the time.
 */
#include "windows/bag/BagLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/bag/BagWindow.h"
#include "windows/bag/CooldownFill.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/widgets/BagGoods.h"
#include "windows/widgets/StorageSeams.h"
#include "core/GameGlobals.h"
#include "scene/SceneEvents.h"
#include "ui/MainUiManager.h"

void RegisterBagLayouts() {
    DeclareBagRoutes();
    // The one name BagWindow answers for all four classes. The routes above are declared on every
    // call, ahead of this test.
    if (UILayoutRegistry::FindBehaviour("BagWindow")) return;  // once per run
    EquipSpr::RegisterLayout();
    BagCellDragHandle::RegisterLayout();
    CooldownFill::RegisterLayout();
    BagWindow::RegisterLayout();
}

void ConnectStorageToBag(engine::Ref<MainUiManager> manager) {
    StorageSeams::ExtraSlots = [] {
        std::shared_ptr<InterPlayer> player = session_view::Player();
        // Without a player there are no extra slots to count.
        return player ? bag::ExtraStorageSlots(*player) : 0;
    };
    StorageSeams::BagDrop = [manager](float x, float y, int32_t goodsId, int32_t position) {
        constexpr int BagWindowId = 4;
        if (!manager || !manager->WindowExists(BagWindowId)) return false;
        auto object = manager->WindowObject(BagWindowId);
        engine::Ref<BagWindow> bag = object ? object->GetComponent<BagWindow>() : nullptr;
        // A bag window that exists but is hidden, itself or through a parent, refuses the drop;
        // false tells the caller that the bag did not take it.
        if (!bag || !object->activeInHierarchy()) return false;
        bag->ScrollTo(x, y, goodsId, position);
        return true;
    };
}

void ConnectBagToScene(engine::Ref<MainUiManager> manager) {
    scene_events::Seams().ClearBagCells = [manager] {
        constexpr int BagWindowId = 4;
        if (!manager || !manager->WindowExists(BagWindowId)) return;
        // No visibility test here, unlike the drop: a hidden bag window is emptied too.
        if (auto bag = manager->WindowObject(BagWindowId)->GetComponent<BagWindow>()) bag->ClearCells();
    };
}

bool AnyBagWindowShown(const MainUiManager& manager) {
    for (int id : {4, 15, 46, 66})
        if (manager.WindowExists(id)) return true;
    return false;
}
