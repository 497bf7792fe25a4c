#pragma once
// Reading a frame back and writing it as a PNG (--screenshot).
#include <string>
#include <vector>

#include "platform/render/backend/RenderTypes.h"

namespace render {

class Device;
class Texture;

// Pixels of the whole of target (null: the screen), bottom row first.
bool ReadTarget(Device& device, Texture* target, std::vector<Color32>& out, int* width = nullptr,
                int* height = nullptr);
bool SaveScreenshot(Device& device, Texture* target, const std::string& path, std::string* error = nullptr);

}  // namespace render
