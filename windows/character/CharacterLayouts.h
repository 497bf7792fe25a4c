#pragma once
// Registers the character window's behaviour classes with the layout loader. Call once at start, where
// the interface's own layouts are registered.
void RegisterCharacterLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareCharacterRoutes();
