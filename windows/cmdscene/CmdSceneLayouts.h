#pragma once
// Registers the behaviour classes of windows/cmdscene with the layout loader (once per run).
void RegisterCmdSceneLayouts();
