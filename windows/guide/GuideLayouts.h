#pragma once
// Registers the behaviour classes of windows/guide with the layout loader (once per run).
void RegisterGuideLayouts();
// What the standard opener does for the family's windows (ui/WindowWiring.h); its registration declares it.
void DeclareGuideRoutes();
