#pragma once
// A tip that is laid out unseen and fades in takes no press until it is drawn whole: its touch boxes
// are switched off and its panes' bodies put aside while it is hidden, so that a press there reaches
// what the screen shows under it, and they are given back once it shows. A key bound to one of its
// buttons still finds the tip on top while it is held (Escape puts the opening tip away, not the
// window under it).
#include <cstdint>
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
    // owner shows during the reveal is held with the rest); gives it all back once `shown` is true. The
    // tip is walked when the hold starts and again only after the object tree has changed.
    void Follow(engine::GameObject& root, bool shown);
    // How many times the tip has been walked for what to hold.
    std::uint64_t Walks() const { return walks_; }
    bool Holding() const { return !boxes_.empty() || !bodies_.empty(); }

private:
    void GiveBack();

    std::vector<engine::Ref<engine::BoxCollider>> boxes_;
    std::vector<engine::Ref<engine::GameObject>> bodies_;
    std::vector<engine::Ref<UIKeyBinding>> keys_;
    // The engine's structure version and the root as of the last walk (0: none since the last give-back).
    std::uint64_t heldAt_ = 0;
    const engine::GameObject* heldRoot_ = nullptr;
    std::uint64_t walks_ = 0;
};
