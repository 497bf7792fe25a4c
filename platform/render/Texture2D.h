#pragma once
// A texture with pixels kept in memory: made empty of a size and format, or from PNG/JPEG bytes;
// pixels are set and then sent to the device by Apply.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
public:
    // An unknown format code is taken as ARGB32; a size below 1 as 1. Mipmaps are not kept.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::ARGB32, bool mipmap = false);
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::ARGB32,
                                             bool mipmap = false) {
        return std::make_shared<Texture2D>(width, height, format, mipmap);
    }
    // A texture from PNG/JPEG bytes, or null when they are not an image.
    static std::shared_ptr<Texture2D> FromImage(std::span<const std::uint8_t> bytes);
    // A shared 4 x 4 white texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    TextureFormat format() const;
    // Replaces size and pixels from PNG/JPEG bytes and applies them. False (texture unchanged) for
    // bytes that are not an image.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels() const;
    // width * height colours, bottom row first; a shorter array is refused.
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<render::Color32> GetPixels32() const;
    void SetPixels32(const std::vector<render::Color32>& colors);
    bool Resize(int width, int height);
    // Copies a rectangle (pixels, lower-left origin) of the active render texture (the screen when none)
    // into this texture at destX, destY. Apply sends it to the device. Nothing happens when the
    // device cannot read the target back.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);
    // Sends the pixel changes to the device; makeNoLongerReadable then frees the pixels kept here (the
    // pixel calls read transparent black afterwards).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
};

}  // namespace engine
