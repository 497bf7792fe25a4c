#pragma once
// The map point under the pointer: where the map camera shows it, for the camera follows the hero. A
// press on a figure lands on that figure's cell, wherever the view stands.
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace map_touch {

// Map pixels (x to the right, y down from the map's top) under a pointer position (pixels from the
// bottom left of the screen). Without a map camera the screen's top left is the map's.
engine::Vector2 MapPixelAt(engine::Vector3 pointer);
// The other way: the pointer position (pixels from the bottom left) at which the screen shows a map point.
engine::Vector2 PointerAt(engine::Vector2 mapPixel);

}  // namespace map_touch
