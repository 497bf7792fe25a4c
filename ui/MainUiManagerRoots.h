#pragma once
// The interface manager's eleven roots, made and wired in one place for the client and the test fixtures:
// the window roots under the interface root, the frame, the start-up flow and the close button, and the
// manager back into the frame and the close button.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class StartupFlowBase;
class WindowCloseButton;
class WindowFrame;

struct ManagerRoots {
    engine::Ref<engine::GameObject> windowRoot, upperRoot, loginRoot, container, indicator, popups, minimap;
};

// The seven root objects as children of the interface root, in the order the manager's parts expect
// (window, upper and login roots, the container, the loading indicator, the pop-ups and the corner map).
ManagerRoots MakeManagerRoots(engine::GameObject& uiRoot);
// Hands the roots, the frame, the flow and the close button to the manager, and the manager to the frame
// and the close button.
void WireManagerRoots(MainUiManager& manager, const ManagerRoots& roots, const engine::Ref<WindowFrame>& frame,
                      const engine::Ref<StartupFlowBase>& flow, const engine::Ref<WindowCloseButton>& closeButton);
