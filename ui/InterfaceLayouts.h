#pragma once
// Registers what the interface's windows are built from: the window bundles' layout entries and the
// behaviour classes of this directory. Call once at start, before the first window loads.
void RegisterInterfaceLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareInterfaceRoutes();
