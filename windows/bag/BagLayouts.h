#pragma once
// Registers the bag window's behaviour classes with the layout loader. Call once at start, where the
// interface's own layouts are registered.
void RegisterBagLayouts();

#include "platform/engine/Object.h"

class MainUiManager;

// The storage window counts the bag's bought places and hands goods let go beside it to the open bag
// window (4) of this manager.
void ConnectStorageToBag(engine::Ref<MainUiManager> manager);
// The scene's hooks the bag fills: a map change empties the bag window's cells.
void ConnectBagToScene(engine::Ref<MainUiManager> manager);
// Whether one of the four bag windows (4, 15, 46, 66) is shown by the manager.
bool AnyBagWindowShown(const MainUiManager& manager);
// The family's routes of the interface queue (ui/QueueRoutes.h); its registration declares them.
void DeclareBagRoutes();
