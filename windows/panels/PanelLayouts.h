#pragma once
// Registers the behaviour classes of windows/panels with the layout loader (once per run).
void RegisterPanelLayouts();
