#pragma once
// Registers the behaviour classes of the task panel and its windows with the layout loader. Call once
// at start, with RegisterInterfaceLayouts, before the first window or panel is built.
void RegisterTaskLayouts();
