#pragma once
// Registers the behaviour classes of the shortcut bar and the settings window with the layout loader.
// Call once at start, where the interface's own layouts are registered.
void RegisterShortcutLayouts();

class MainUiManager;

// Builds the shortcut bar from its bundle in the package data folder under the interface root and
// makes it the manager's ShortcutBarRef (the target action panel and the manager wired in). Nothing
// when the manager already has one.
void AttachShortcutBar(MainUiManager& manager);
// What the standard opener does for the family's windows (ui/WindowWiring.h); its registration declares it.
void DeclareShortcutRoutes();
