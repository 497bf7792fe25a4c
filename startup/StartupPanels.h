#pragma once
// Registers the start-up windows' behaviour classes with the layout loader (once, at start, before any
// window loads).
void RegisterStartupPanels();
// What the interface queue hands the role windows (startup/StartupRoutes.cpp); RegisterStartupPanels calls it.
void DeclareStartupRoutes();
