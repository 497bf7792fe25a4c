/*
 * Derives the root's uniform scale from the reference height, falling back to the manual height
 * while the screen reports none.
 */
#include "platform/ui/UIRoot.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

int UIRoot::activeHeight() const {
    if (automatic_) {
        const int h = engine::Screen::height();
        return h > 0 ? h : manualHeight_;
    }
    return manualHeight_;
}

float UIRoot::pixelSizeAdjustment() const {
    const int h = engine::Screen::height();
    return h > 0 ? static_cast<float>(activeHeight()) / static_cast<float>(h) : 1.0f;
}

void UIRoot::Rescale() {
    // A height of 480 gives 1/240, so 480 local units span 2.
    const float s = 2.0f / static_cast<float>(activeHeight());
    transform()->SetLocalScale({s, s, s});
}
