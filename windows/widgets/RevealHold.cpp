#include "windows/widgets/RevealHold.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UIPanel.h"
#include "ui/WindowBody.h"

bool RevealHold::Drawn(const std::vector<engine::Ref<UIPanel>>& panels) {
    return std::all_of(panels.begin(), panels.end(), [](const engine::Ref<UIPanel>& panel) { return !panel || panel->alpha() >= 0.99f; });
}

void RevealHold::Follow(engine::GameObject& root, bool shown) {
    if (shown) {
        GiveBack();
        return;
    }
    // Nothing was added, shown or switched on under the tip since it was walked.
    if (heldAt_ != 0 && heldAt_ == engine::Engine::StructureVersion() && heldRoot_ == &root) return;
    ++walks_;
    // The panes' bodies place their boxes anew as the tip is laid out: they are put aside whole.
    for (const auto& body : root.GetComponentsInChildren<WindowBody>(true))
        if (body && body->gameObject()->activeSelf()) {
            body->gameObject()->SetActive(false);
            bodies_.emplace_back(body->gameObject());
        }
    for (const auto& box : root.GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (!box || !box->enabled()) continue;
        box->SetEnabled(false);
        boxes_.push_back(box);
    }
    // Also a key bound after its box was held.
    for (const auto& key : root.GetComponentsInChildren<UIKeyBinding>(true)) {
        if (!key || key->held) continue;
        const engine::GameObject* object = key->gameObject();
        if (std::none_of(boxes_.begin(), boxes_.end(), [object](const auto& box) { return box && box->gameObject() == object; })) continue;
        key->held = true;
        keys_.push_back(key);
    }
    // Read after the hold: putting the bodies aside and the boxes off changed the tree too.
    heldAt_ = engine::Engine::StructureVersion();
    heldRoot_ = &root;
}

void RevealHold::GiveBack() {
    for (auto& box : boxes_)
        if (box) box->SetEnabled(true);
    for (auto& body : bodies_)
        if (body) body->SetActive(true);
    for (auto& key : keys_)
        if (key) key->held = false;
    boxes_.clear();
    bodies_.clear();
    keys_.clear();
    heldAt_ = 0;
    heldRoot_ = nullptr;
}
