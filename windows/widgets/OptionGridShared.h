#pragma once
// What other families reach on the tabbed item-improvement window (window 6) and its option grid (tab 1):
// the new-player guide points at the grid's two targets and presses its upgrade; the window hosts the
// grid, which asks it to switch its tab buttons. The option grid and the window are each one of these.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class OptionGridShared : public engine::MonoBehaviour {
public:
    // The tabbed window that hosts the grid.
    engine::Ref<engine::Component> Host;

    // The guide's first and second target (its layout's guideTargetA and guideTargetB), or null.
    virtual engine::GameObject* GuideTarget(bool second) const = 0;
    virtual void Upgrade() = 0;
};

class OptionGridHostShared : public engine::MonoBehaviour {
public:
    // The option grid of tab 1, or null.
    virtual OptionGridShared* OptionGrid() const = 0;
};
