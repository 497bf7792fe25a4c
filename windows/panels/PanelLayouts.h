#pragma once
// Registers the behaviour classes of windows/panels with the layout loader (once per run).
void RegisterPanelLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclarePanelRoutes();
