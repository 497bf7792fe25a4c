#pragma once

#include "platform/engine/Component.h"

namespace engine {

// A component that can be enabled and disabled. Disabling stops its frame messages (Update and the
// like) and sends OnDisable; its coroutines and pending invokes go on.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Active and enabled, and not going away this frame: what a frame draws.
    bool isShown() const { return isActiveAndEnabled() && !goingAway(); }

protected:
    Behaviour() = default;

private:
    friend class Engine;
    bool enabled_ = true;
};

}  // namespace engine
