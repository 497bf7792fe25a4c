/*
 * Bindings join a shared list on construction and leave it on destruction, and Topmost searches
 * that list for the one a key should go to.
 */
#include "platform/ui/UIKeyBinding.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIPanel.h"

namespace {
std::vector<UIKeyBinding*>& Bindings() {
    // Made on first use, so it exists before the first binding registers.
    static std::vector<UIKeyBinding*> all;
    return all;
}
}  // namespace

UIKeyBinding::UIKeyBinding() { Bindings().push_back(this); }

UIKeyBinding::~UIKeyBinding() {
    auto& all = Bindings();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool UIKeyBinding::Pressable() const {
    if (!isActiveAndEnabled() || goingAway()) return false;
    auto collider = GetComponent<engine::Collider>();
    return collider && collider->enabled();
}

UIKeyBinding* UIKeyBinding::Topmost(int key, const engine::Camera* camera) {
    UIKeyBinding* best = nullptr;
    UIPanel::DrawPlace bestPlace;
    // A copy: a click may make or destroy bindings.
    for (UIKeyBinding* binding : std::vector<UIKeyBinding*>(Bindings())) {
        if (binding->keyCode != key) continue;
        // A held or keyOnly binding needs no enabled collider, but must still be active and not on
        // its way out.
        if (!binding->Pressable() && !((binding->held || binding->keyOnly) && binding->isActiveAndEnabled() && !binding->goingAway())) continue;
        const UIPanel::DrawPlace place = UIPanel::PlaceOf(*binding->gameObject(), camera);
        // The first candidate is taken outright, since bestPlace means nothing until then; later
        // ones must be drawn over it.
        if (!best || UIPanel::DrawnOver(place, bestPlace)) {
            best = binding;
            bestPlace = place;
        }
    }
    return best;
}
