/*
 * Reads a whole target or the screen into memory through the device, and hands the pixels to the
 * PNG writer.
 */
#include "platform/render/backend/Screenshot.h"

#include "platform/render/backend/Device.h"
#include "platform/render/backend/Image.h"
#include "platform/render/backend/Texture.h"

namespace render {

bool ReadTarget(Device& device, Texture* target, std::vector<Color32>& out, int* width, int* height) {
    std::uint32_t id = 0;
    int w = device.ScreenWidth(), h = device.ScreenHeight();
    if (target) {
        id = target->TargetHandle(device);
        // A zero handle must stop here, because id 0 is what the screen is read with.
        if (!id) return false;
        w = target->Width();
        h = target->Height();
    }
    // The caller's width and height are written only once the read has succeeded.
    if (!device.ReadPixels(id, {0, 0, w, h}, out)) return false;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

bool SaveScreenshot(Device& device, Texture* target, const std::string& path, std::string* error) {
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    if (!ReadTarget(device, target, pixels, &w, &h)) {
        if (error) *error = "the frame cannot be read back";
        return false;
    }
    return WritePng(path, w, h, pixels, error);
}

}  // namespace render
