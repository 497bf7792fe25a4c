#include "windows/pops/HudPopups.h"

#include "effects/image/ConeBlurEffects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "ui/MainUiManager.h"
#include "windows/pops/DelayedPrefabPopup.h"
#include "windows/pops/EffectPrefabPopup.h"
#include "windows/pops/HudPopupController.h"
#include "windows/pops/ItemTipPanel.h"
#include "windows/pops/NewItemPopup.h"
#include "windows/pops/NpcDialogWindow.h"
#include "windows/pops/NoticeToast.h"
#include "windows/pops/PicturePopup.h"
#include "windows/pops/PopupPrefabs.h"
#include "windows/pops/TimedEventListItem.h"
#include "windows/pops/TimedEventListWindow.h"
#include "windows/pops/TimedNoticeLabel.h"
#include "windows/pops/ToastLabel.h"

void RegisterHudPopups() {
    HudPopupController::RegisterLayout();
    NoticeToast::RegisterLayout();
    ItemTipPanel::RegisterLayout();
    NewItemPopup::RegisterLayout();
    PicturePopup::RegisterLayout();
    EffectPrefabPopup::RegisterLayout();
    TimedNoticeLabel::RegisterLayout();
    ToastLabel::RegisterLayout();
    TimedEventListItem::RegisterLayout();
    TimedEventListWindow::RegisterLayout();
    NpcDialogWindow::RegisterLayout();
    RegisterPopupPrefabs();
}

void AttachHudPopups(MainUiManager& manager) {
    if (manager.HudPopupsObject) HudPopupController::BuildOn(*manager.HudPopupsObject);
    if (!manager.MapCoverObject) {
        auto cover = engine::GameObject::Create("MapChangeCover");
        cover->transform()->SetParent(manager.transform(), false);
        auto popup = cover->AddComponent<DelayedPrefabPopup>();
        popup->Parent = engine::Ref<engine::Transform>(manager.UpperWindowRoot ? manager.UpperWindowRoot->transform() : manager.transform());
        if (manager.MainCamera) {
            popup->ShakeCamera = manager.MainCamera;
            popup->Blur = manager.MainCamera->GetComponent<ConeBlurEffect>();
        }
        manager.MapCoverObject = cover;
    }
    if (manager.NpcDialogObject) return;
    engine::Ref<MainUiManager> owner(&manager);
    manager.LoadWindow("NpcDialogWindow", [owner](const std::shared_ptr<engine::Asset>& asset, const EnvelopeData&) {
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
        if (!owner || owner->NpcDialogObject || !prefab) return;
        auto window = engine::Object::Instantiate(*prefab);
        if (!window) {
            engine::Debug::LogError("NPC dialogue: its layout did not build");
            return;
        }
        window->transform()->SetParent(owner->UpperWindowRoot ? owner->UpperWindowRoot->transform() : owner->transform(), false);
        window->transform()->SetLocalPosition({0, 0, -60});
        if (auto dialog = window->GetComponent<NpcDialogWindow>(); dialog && owner->HudPopupsObject)
            dialog->Hud = owner->HudPopupsObject->GetComponent<HudPopupController>();
        window->SetActive(false);
        owner->NpcDialogObject = window;
    }, {});
}
