#pragma once
// Registers the behaviour classes of the player windows (the player list, the player group window and
// its name entry) and the name entry's layout with the layout loader (once per run).
void RegisterPlayerLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclarePlayerRoutes();
