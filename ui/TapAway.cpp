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
    guarded.erase(std::remove(guarded.begin(), guarded.end(), this), guarded.end());
}

void TapAway::Guard(engine::GameObject* shown) {
    shown_ = engine::Ref<engine::GameObject>(shown);
    auto& guarded = Guarded();
    if (std::find(guarded.begin(), guarded.end(), this) == guarded.end()) guarded.push_back(this);
    UICamera::pressGuard = &TapAway::SpendsPress;
}

bool TapAway::SpendsPress(const engine::GameObject* under) {
    for (const TapAway* away : Guarded()) {
        engine::GameObject* shown = away->shown_.get();
        if (!away->armed_ || !shown || !shown->activeInHierarchy()) continue;
        const engine::Transform* inside = shown->transform();
        if (!under || !under->transform()->IsChildOf(inside)) return true;
    }
    return false;
}
