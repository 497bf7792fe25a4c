#pragma once
// Registers the trading windows' behaviour classes with the layout loader (the cost action window and
// its cells, the keyword grid window with its rows and icon cells, the trading panel with its sell
// dialog and quantity price panel) and connects the bag's sale drops to the trading panel. Call once
// at start, beside the other families' registrations.
void RegisterTradeLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareTradeRoutes();
