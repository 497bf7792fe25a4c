// What the standard opener does for the system menu window (11): it becomes the root of the menu's
// pages, then opens.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/shortcut/ShortcutLayouts.h"

namespace {
void WireSystemMenu(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData&) {
    manager.SystemMenuRoot = engine::Ref<engine::Transform>(window.transform());
    window.SendMessage("Open");
}
}  // namespace

void DeclareShortcutRoutes() { window_wiring::Declare("shortcut", {{11, &WireSystemMenu}}); }
