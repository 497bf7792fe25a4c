#pragma once
// Registers the behaviour classes of windows/mount with the layout loader (once per run).
void RegisterMountLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareMountRoutes();
