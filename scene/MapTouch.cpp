/*
 * Converts between pointer positions and map pixels through the main camera and the map root's
 * transform. The two functions apply the same steps in opposite order, so a change to one needs
 * its mirror in the other.
 */
#include "scene/MapTouch.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace map_touch {

engine::Vector2 MapPixelAt(engine::Vector3 pointer) {
    engine::Camera* camera = engine::Camera::main();
    // With a screen height of 640, pointer y 600 becomes map y 40; PointerAt's fallback turns 40
    // back into 600.
    if (!camera) return {pointer.x, static_cast<float>(WorldState::ScreenHeight) - pointer.y};
    engine::Vector3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // Figures stand in the map root's space: (pixel x, -pixel y).
    if (engine::GameObject* root = GameGlobals::WorldRoot.get()) at = root->transform()->InverseTransformPoint(at);
    return {at.x, -at.y};
}

engine::Vector2 PointerAt(engine::Vector2 mapPixel) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {mapPixel.x, static_cast<float>(WorldState::ScreenHeight) - mapPixel.y};
    engine::Vector3 at{mapPixel.x, -mapPixel.y, 0};
    // Without a world root the point is taken as being in world space already.
    if (engine::GameObject* root = GameGlobals::WorldRoot.get()) at = root->transform()->TransformPoint(at);
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    return {screen.x, screen.y};
}

}  // namespace map_touch
