#pragma once
// Registers the behaviour classes of the item information popup, the storage window, the slide-in
// panel and the resource texture widget with the layout loader. Call once at start, where the
// interface's own layouts are registered.
void RegisterStorageLayouts();
