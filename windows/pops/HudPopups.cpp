/*
 * Registers the pop-up behaviours and prefabs at start, and later equips one MainUiManager with
 * the objects they work on. AttachHudPopups runs in a fixed order: anchors, controller, task
 * manager connection, map change cover, and last the NPC dialogue, whose setup happens in a load
 * callback. The anchors, the cover and the dialogue are each kept in a field of the manager and
 * skipped when that field is already set, so a repeated call does not duplicate them.
 */
#include "windows/pops/HudPopups.h"
#include "windows/pops/PopRoutes.h"

#include "effects/image/ConeBlurEffects.h"
#include "effects/image/ImageEffectShaders.h"
#include "platform/render/Shader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "ui/WindowBody.h"
#include "windows/pops/TaskBridge.h"
#include "windows/pops/TaskPanelWindow.h"
#include "windows/pops/DelayedPrefabPopup.h"
#include "windows/pops/EffectPrefabPopup.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/ItemTipPanel.h"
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
    DeclarePopRoutes();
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
    TaskPanelWindow::RegisterLayout();
    RegisterPopupPrefabs();
}

// Both anchors are children of the manager at fixed local offsets, one at x = 533 and the other at
// y = -328. An anchor the manager already holds keeps its own position.
void PlaceItemPopupAnchors(MainUiManager& manager) {
    auto make = [&manager](const char* name, engine::Vector3 at) {
        auto anchor = engine::GameObject::Create(name);
        anchor->transform()->SetParent(manager.transform(), false);
        anchor->transform()->SetLocalPosition(at);
        return anchor;
    };
    if (!manager.ItemPopupAnchorX) manager.ItemPopupAnchorX = make("ItemPopupAnchorX", {533, 0, 0});
    if (!manager.ItemPopupAnchorY) manager.ItemPopupAnchorY = make("ItemPopupAnchorY", {0, -328, 0});
}

void AttachHudPopups(MainUiManager& manager) {
    PlaceItemPopupAnchors(manager);
    // This has to precede the dialogue request below, because the load callback looks up the
    // HudPopupController on this same object.
    if (manager.HudPopupsObject) HudPopupController::BuildOn(*manager.HudPopupsObject);
    engine::Ref<TaskManager> tasks = manager.TaskManagerObject ? manager.TaskManagerObject->GetComponent<TaskManager>() : engine::Ref<TaskManager>();
    if (tasks) ConnectTaskManager(*tasks);
    if (!manager.DelayedPopup) {
        auto cover = engine::GameObject::Create("MapChangeCover");
        cover->transform()->SetParent(manager.transform(), false);
        auto popup = cover->AddComponent<DelayedPrefabPopup>();
        // Without an upper window root the cover falls back to the manager's own transform, as the
        // dialogue does further down.
        popup->Parent = engine::Ref<engine::Transform>(manager.UpperWindowRoot ? manager.UpperWindowRoot->transform() : manager.transform());
        if (manager.MainCamera) {
            popup->ShakeCamera = manager.MainCamera;
            // The map camera carries the cover's blur, off until a cover shows.
            engine::Ref<ConeBlurEffect> blur = manager.MainCamera->GetComponent<ConeBlurEffect>();
            // A blur already on the camera is reused with its shader and enabled state untouched.
            // Only one added here gets its shader, which is registered first so that Find can look
            // it up by name.
            if (!blur) {
                image_effects::RegisterImageEffectShaders();
                blur = manager.MainCamera->AddComponent<ConeBlurEffect>();
                blur->BlurShader = engine::Shader::Find(image_effects::shaders::ConeTap);
                blur->SetEnabled(false);
            }
            popup->Blur = blur;
        }
        manager.DelayedPopup = popup;
    }
    // Only the dialogue may follow this early return; any other setup placed below would be
    // skipped once a dialogue exists.
    if (manager.NpcDialogObject) return;
    engine::Ref<MainUiManager> owner(&manager);
    manager.LoadWindow("NpcDialogWindow", [owner](const std::shared_ptr<engine::Asset>& asset, const EnvelopeData&) {
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
        // The state is tested again because it may have changed since the request: the manager may
        // be gone, or another request may have stored a dialogue first. In that case the loaded
        // asset is dropped without being instantiated.
        if (!owner || owner->NpcDialogObject || !prefab) return;
        auto window = engine::Object::Instantiate(*prefab);
        if (!window) {
            engine::Debug::LogError("NPC dialogue: its layout did not build");
            return;
        }
        window->transform()->SetParent(owner->UpperWindowRoot ? owner->UpperWindowRoot->transform() : owner->transform(), false);
        window->transform()->SetLocalPosition({0, -70, -60});
        WindowBody::Give(*window);  // a press on its empty parts stays on it
        if (auto dialog = window->GetComponent<NpcDialogWindow>(); dialog && owner->HudPopupsObject)
            dialog->Hud = owner->HudPopupsObject->GetComponent<HudPopupController>();
        window->SetActive(false);
        owner->NpcDialogObject = window;
        // The task manager gets the same window object the manager keeps, so both refer to one
        // dialogue.
        if (owner->TaskManagerObject)
            if (auto tasks = owner->TaskManagerObject->GetComponent<TaskManager>()) tasks->dialogWindow = window;
    }, {});
}
