#pragma once
// Registers what the interface's windows are built from: the window bundles' layout entries and the
// behaviour classes of this directory. Call once at start, before the first window loads.
void RegisterInterfaceLayouts();
