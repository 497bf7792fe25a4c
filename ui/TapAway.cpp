/*
 * Keeps one shared list of guarded instances, which the press hook of UICamera walks to decide
 * whether a press is spent. Guard enters an instance and the destructor takes it out.
 */
#include "ui/TapAway.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICamera.h"

std::vector<TapAway*>& TapAway::Guarded() {
    static std::vector<TapAway*> guarded;
    return guarded;
}

TapAway::~TapAway() {
    auto& guarded = Guarded();
    // The list holds bare pointers, so an instance left in it would dangle.
    guarded.erase(std::remove(guarded.begin(), guarded.end(), this), guarded.end());
}

void TapAway::Guard(engine::GameObject* shown, engine::GameObject* inside) {
    shown_ = engine::Ref<engine::GameObject>(shown);
    inside_ = engine::Ref<engine::GameObject>(inside ? inside : shown);
    auto& guarded = Guarded();
    // Owners may call this every frame, so an instance is entered only once.
    if (std::find(guarded.begin(), guarded.end(), this) == guarded.end()) guarded.push_back(this);
    UICamera::pressGuard = &TapAway::SpendsPress;
}

bool TapAway::SpendsPress(const engine::GameObject* under) {
    for (const TapAway* away : Guarded()) {
        engine::GameObject* shown = away->shown_.get();
        if (!away->armed_ || !shown || !shown->activeInHierarchy()) continue;
        engine::GameObject* inside = away->inside_.get();
        // A null `under` counts as outside, so a press on the map is spent.
        if (!under || !inside || !under->transform()->IsChildOf(inside->transform())) return true;
    }
    return false;
}
