#pragma once
// Registers the behaviour classes of windows/cmdscene with the layout loader (once per run).
void RegisterCmdSceneLayouts();
// What the standard opener does for the family's windows (ui/WindowWiring.h); its registration declares it.
void DeclareCmdSceneRoutes();
