/*
 * Builds seven named objects under the interface root and hands them to the manager along with the
 * frame, the start-up flow and the close button. MakeManagerRoots runs first, because the struct
 * it returns is what WireManagerRoots copies into the manager's fields. The wiring then links
 * back, so the frame and the close button can reach the manager that holds them.
 */
#include "ui/MainUiManagerRoots.h"

#include "platform/engine/Transform.h"
#include "ui/MainUiManager.h"
#include "ui/StartupFlowBase.h"
#include "ui/WindowCloseButton.h"
#include "ui/WindowFrame.h"

ManagerRoots MakeManagerRoots(engine::GameObject& uiRoot) {
    auto child = [&uiRoot](const char* name) {
        auto g = engine::GameObject::Create(name);
        g->transform()->SetParent(uiRoot.transform(), false);
        return g;
    };
    ManagerRoots roots;
    // Each call attaches its object at once, so the order of these lines is the order in which the
    // children join the root.
    roots.windowRoot = child("WindowRoot");
    roots.upperRoot = child("UpperWindowRoot");
    roots.loginRoot = child("LoginWindowRoot");
    roots.container = child("WindowContainer");
    roots.indicator = child("LoadingIndicator");
    roots.popups = child("Popups");
    roots.minimap = child("Minimap");
    return roots;
}

void WireManagerRoots(MainUiManager& manager, const ManagerRoots& roots, const engine::Ref<WindowFrame>& frame,
                      const engine::Ref<StartupFlowBase>& flow, const engine::Ref<WindowCloseButton>& closeButton) {
    manager.Frame = frame;
    manager.FlowController = flow;
    manager.WindowRoot = roots.windowRoot;
    manager.UpperWindowRoot = roots.upperRoot;
    manager.LoginWindowRoot = roots.loginRoot;
    manager.WindowContainer = roots.container;
    manager.LoadingIndicator = roots.indicator;
    manager.HudPopupsObject = roots.popups;
    manager.MinimapObject = roots.minimap;
    manager.CloseButton = closeButton;
    // An empty frame or close button is still stored in the manager above; only the link back is
    // skipped.
    if (frame) frame->Manager = engine::Ref<MainUiManager>(&manager);
    if (closeButton) closeButton->Owner = engine::Ref<MainUiManager>(&manager);
}
