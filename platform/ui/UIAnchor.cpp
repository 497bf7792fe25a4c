/*
 * Converts a side and offset to a viewport point, then to a world position for the object. Start
 * places it once, and Update repeats that unless runOnlyOnce is set.
 */
#include "platform/ui/UIAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"

void UIAnchor::Update() {
    if (runOnlyOnce) return;
    Reposition();
}

void UIAnchor::Reposition() {
    engine::Camera* cam = uiCamera ? uiCamera : UICamera::FindCameraForLayer(gameObject()->layer());
    if (!cam) return;
    // Starts at the middle, so Left or Top need change one axis only.
    float vx = 0.5f, vy = 0.5f;
    switch (side) {
        case Side::BottomLeft: vx = 0; vy = 0; break;
        case Side::Left: vx = 0; break;
        case Side::TopLeft: vx = 0; vy = 1; break;
        case Side::Top: vy = 1; break;
        case Side::TopRight: vx = 1; vy = 1; break;
        case Side::Right: vx = 1; break;
        case Side::BottomRight: vx = 1; vy = 0; break;
        case Side::Bottom: vy = 0; break;
        case Side::Center: break;
    }
    // Right with an x offset of -0.1 lands at 0.9 of the width.
    vx += relativeOffset.x;
    vy += relativeOffset.y;
    const engine::Vector3 world = cam->ViewportToWorldPoint({vx, vy, 0});
    engine::Transform* t = transform();
    const engine::Vector3 current = t->position();
    // The object keeps its own z.
    t->SetPosition({world.x, world.y, current.z});
}
