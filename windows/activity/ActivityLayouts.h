#pragma once
// Registers the behaviour classes of the activity window (its entries and countdown) with the layout
// loader. Call once at start, where the interface's own layouts are registered.
void RegisterActivityLayouts();
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareActivityRoutes();
