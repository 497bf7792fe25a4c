#pragma once
// Decoding PNG/JPEG bytes and writing PNG files. Pixel rows run bottom-up (row 0 is the bottom row),
// as textures and render targets hold them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/backend/RenderTypes.h"

namespace render {

struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;          // the source carried an alpha channel
    std::vector<Color32> pixels;    // width * height, bottom row first
};

// Decodes PNG or JPEG bytes. Returns false (and leaves out untouched) for bytes without a PNG or JPEG
// signature (other image formats included), that do not decode, or that decode to more than maxPixels.
bool DecodeImage(std::span<const std::uint8_t> bytes, Image& out, std::string* error = nullptr,
                 std::size_t maxPixels = 8192u * 8192u);

// PNG bytes of bottom-up RGBA pixels.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);

// Writes the PNG to path (through a temporary file and a rename), creating its folder when missing.
// Returns false on an I/O failure.
bool WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels,
              std::string* error = nullptr);

}  // namespace render
