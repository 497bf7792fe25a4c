#pragma once
// Registers the behaviour classes of the task panel's windows and HUD parts (function bar, banner,
// guide, skill panel, display settings page, task windows). Call once at start, before the first
// window loads, beside RegisterInterfaceLayouts().
void RegisterTaskWindows();
