#pragma once
// Registers the behaviour classes of windows/pages with the layout loader (once per run).
void RegisterPageLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclarePageRoutes();
