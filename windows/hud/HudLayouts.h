#pragma once
// Registers the behaviour classes of the heads-up pieces and the command tab window with the layout
// loader (once per run), and builds the game screen's frame, direction stick and status panel.
class MainUiManager;
namespace engine {
class GameObject;
class Transform;
}

void RegisterHudLayouts();

// Builds the HUD frame (with the direction stick) and the player status panel from their bundles under
// the interface root, shown while a map is entered. The status panel becomes the manager's
// TargetActionPanelObject (and the shortcut bar's action panel), the frame switches the manager's
// shortcut bar: call it after AttachShortcutBar. Nothing when already attached.
void AttachHud(MainUiManager& manager);
// The manager's scene references the heads-up display provides (the status icon bar under the holder,
// the event text, the spinners, the notice bar's holder and area, the secondary display).
void AttachHudReferences(MainUiManager& manager, engine::Transform& holder);
// The hooks the pop-ups, the rich text and the corner map take from the heads-up display.
void ConnectHudSeams(MainUiManager& manager);

// Shows the object only while a map is entered, as the function bar and the shortcut bar are (after
// AttachHud; nothing without it).
void ShowWithHud(MainUiManager& manager, engine::GameObject& object);
