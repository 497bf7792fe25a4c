#pragma once
// Registers the behaviour classes of windows/countdown with the layout loader (once per run).
void RegisterCountdownLayouts();
