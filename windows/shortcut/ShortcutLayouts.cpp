/*
 * Makes the behaviours of the bar and its settings windows known to the layout loader, and puts
 * the bar under the interface root. AttachShortcutBar instantiates the bundled prefab, looks for
 * the ShortcutBar in it and links bar and manager to each other. Both functions may be called
 * again: a registered class or an existing bar makes them stop early.
 */
#include "windows/shortcut/ShortcutLayouts.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/TaskLayouts.h"
#include "ui/MainUiManager.h"
#include "windows/shortcut/DisplaySettingsPanel.h"
#include "windows/shortcut/ShortcutBar.h"
#include "windows/shortcut/ShortcutInputForwarder.h"
#include "windows/shortcut/ShortcutSlot.h"
#include "windows/shortcut/SoundSettingsPanel.h"
#include "windows/shortcut/SystemMenuWindow.h"

void RegisterShortcutLayouts() {
    // The routes are declared on every call; the check below covers only the behaviour classes.
    DeclareShortcutRoutes();
    if (UILayoutRegistry::FindBehaviour("ShortcutBar")) return;  // once per run
    ShortcutSlot::RegisterLayout();
    ShortcutInputForwarder::RegisterLayout();
    ShortcutBar::RegisterLayout();
    DisplaySettingsPanel::RegisterLayout();
    SoundSettingsPanel::RegisterLayout();
    SystemMenuWindow::RegisterLayout();
}

void AttachShortcutBar(MainUiManager& manager) {
    if (manager.ShortcutBarRef) return;
    auto prefab = LoadBundledPrefab("ShortcutBar");
    if (!prefab) return;
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(prefab);
    if (!object) return;
    object->transform()->SetParent(manager.transform(), false);
    auto bar = object->GetComponentInChildren<ShortcutBar>();
    if (!bar) {
        engine::Debug::LogWarning("shortcut bar: the layout lacks its ShortcutBar");
        // The new object is removed again, so a failed attempt leaves no stray child under the
        // manager.
        engine::Object::Destroy(object.get());
        return;
    }
    bar->Manager = engine::Ref<MainUiManager>(&manager);
    bar->ActionPanel = manager.TargetActionPanelObject;
    // Set last, so after a failure above it is still empty and a later call can try again.
    manager.ShortcutBarRef = engine::Ref<ShortcutBarBase>(bar.get());
}
