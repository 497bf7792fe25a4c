#pragma once
// Registers the behaviour classes of the corner map and the item list windows with the layout loader.
// Call once at start, where the interface's own layouts are registered.
void RegisterLittleMapLayouts();
// What the standard opener does for the family's windows (ui/WindowWiring.h); its registration declares it.
void DeclareLittleMapRoutes();
