#pragma once
// Registers the behaviour classes of the heads-up pieces and the command tab window with the layout
// loader (once per run), and builds the game screen's frame, direction stick and status panel.
class MainUiManager;
namespace engine {
class GameObject;
}

void RegisterHudLayouts();

// Builds the HUD frame (with the direction stick) and the player status panel from their bundles under
// the interface root, shown while a map is entered. The status panel becomes the manager's
// TargetActionPanelObject (and the shortcut bar's action panel), the frame switches the manager's
// shortcut bar: call it after AttachShortcutBar. Nothing when already attached.
void AttachHud(MainUiManager& manager);

// Shows the object only while a map is entered, as the function bar and the shortcut bar are (after
// AttachHud; nothing without it).
void ShowWithHud(MainUiManager& manager, engine::GameObject& object);
