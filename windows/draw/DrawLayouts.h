#pragma once
// Registers the draw board's behaviour classes with the layout loader. Call once at start, where the
// interface's own layouts are registered.
void RegisterDrawLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareDrawRoutes();
