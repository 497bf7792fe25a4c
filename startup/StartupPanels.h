#pragma once
// Registers the start-up windows' behaviour classes with the layout loader (once, at start, before any
// window loads).
void RegisterStartupPanels();
