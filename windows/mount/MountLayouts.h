#pragma once
// Registers the behaviour classes of windows/mount with the layout loader (once per run).
void RegisterMountLayouts();
