#pragma once
// Registers the behaviour classes of the activity window (its entries and countdown) with the layout
// loader. Call once at start, where the interface's own layouts are registered.
void RegisterActivityLayouts();
