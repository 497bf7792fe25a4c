#pragma once
// Registers the behaviour classes of windows/guide with the layout loader (once per run).
void RegisterGuideLayouts();
