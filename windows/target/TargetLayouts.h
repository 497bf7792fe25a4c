#pragma once
// Registers the target windows' behaviour classes with the layout loader and connects the seams through
// which the scene, the task panel and the shortcut slots reach the target marker and the target panel.
// Call once at start, where the interface's own layouts are registered.
void RegisterTargetLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareTargetRoutes();
