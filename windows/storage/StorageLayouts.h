#pragma once
// Registers the behaviour classes of the item information popup, the storage window, the slide-in
// panel and the resource texture widget with the layout loader. Call once at start, where the
// interface's own layouts are registered.
void RegisterStorageLayouts();

#include "platform/engine/Ref.h"

class ItemInfoPopup;

// Makes the popup the one that the windows' item information roads show (cells of lists, pop-ups).
void UseItemInfoPopup(const engine::Ref<ItemInfoPopup>& popup);
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareStorageRoutes();
