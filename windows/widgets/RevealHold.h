#pragma once
// A tip that is laid out unseen and fades in takes no press until it is drawn whole: its touch boxes
// are switched off and its panes' bodies put aside while it is hidden, so that a press there reaches
// what the screen shows under it, and they are given back once it shows. A key bound to one of its
// buttons still finds the tip on top while it is held (Escape puts the opening tip away, not the
// window under it).
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine
class UIKeyBinding;
class UIPanel;

class RevealHold {
public:
    // Whether every panel a tip fades is drawn whole (a missing panel fades nothing).
    static bool Drawn(const std::vector<engine::Ref<UIPanel>>& panels);

    // Holds what takes presses under `root` while `shown` is false, its hidden parts too (a button the
    // owner shows during the reveal is held with the rest); gives it all back once `shown` is true.
    void Follow(engine::GameObject& root, bool shown);
    bool Holding() const { return !boxes_.empty() || !bodies_.empty(); }

private:
    void GiveBack();

    std::vector<engine::Ref<engine::BoxCollider>> boxes_;
    std::vector<engine::Ref<engine::GameObject>> bodies_;
    std::vector<engine::Ref<UIKeyBinding>> keys_;
};
