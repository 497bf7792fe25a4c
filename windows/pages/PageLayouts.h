#pragma once
// Registers the behaviour classes of windows/pages with the layout loader (once per run).
void RegisterPageLayouts();
