#pragma once
// Registers the bag window's behaviour classes with the layout loader. Call once at start, where the
// interface's own layouts are registered.
void RegisterBagLayouts();
