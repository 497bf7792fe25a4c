#pragma once
// Registers the bag window's behaviour classes with the layout loader. Call once at start, where the
// interface's own layouts are registered.
void RegisterBagLayouts();

#include "platform/engine/Object.h"

class MainUiManager;

// The storage window counts the bag's bought places and hands goods let go beside it to the open bag
// window (4) of this manager.
void ConnectStorageToBag(engine::Ref<MainUiManager> manager);
