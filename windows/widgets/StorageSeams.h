#pragma once
// What the storage grid asks of the bag: the player's extra storage slots and the bag's drop handler.
// The bag fills them; the storage window names them as its own (StorageWindow::ExtraSlots, BagDrop).
#include <cstdint>
#include <functional>

#include "platform/base/Hook.h"

struct StorageSeams {
    static constexpr const char* HookOwner = "StorageWindow";
    // Extra storage slots of the player beyond the base 48 (the client counts the bag's bought places).
    static inline CELLREALM_HOOK(ExtraSlots, std::function<int32_t()>);
    // The bag's drop handler for a cell dropped outside the storage: drop point in the window's space,
    // goods id and position; true when the bag took it.
    static inline CELLREALM_HOOK(BagDrop, std::function<bool(float x, float y, int32_t goodsId, int32_t position)>);
};
