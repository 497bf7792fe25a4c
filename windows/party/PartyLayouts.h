#pragma once
// Registers the behaviour classes of the party, timed action and item preview windows with the layout
// loader (once per run).
void RegisterPartyLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclarePartyRoutes();
