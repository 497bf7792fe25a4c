#pragma once
// The engine's texture types share this base: a size, a filter and a wrap mode over a device texture.
// Textures are shared assets (std::shared_ptr); materials keep the textures they are given.
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Vector2.h"
#include "platform/render/backend/RenderTypes.h"

namespace render {
class Texture;
}

namespace engine {

using TextureFormat = render::TextureFormat;
using RenderTextureFormat = render::RenderTextureFormat;
using FilterMode = render::FilterMode;

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Asset {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const;
    int height() const;
    FilterMode filterMode() const;
    void SetFilterMode(FilterMode mode);
    // (1 / width, 1 / height); the height is negative for a texture stored upside down.
    Vector2 texelSize() const;
    // Rows stored top row first, as some devices keep render targets; effects that place things in
    // texture coordinates flip their y for it. Nothing here stores textures that way by itself.
    bool storedUpsideDown() const { return upsideDown_; }
    void SetStoredUpsideDown(bool upsideDown) { upsideDown_ = upsideDown; }
    TextureWrapMode wrapMode() const;
    void SetWrapMode(TextureWrapMode mode);
    // Anisotropic filtering level (0 off). Kept for the code that sets it; sampling here is bilinear.
    int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level; }

    // The backend texture the devices draw.
    const std::shared_ptr<render::Texture>& native() const { return native_; }
    // The engine's hide flags, as on materials; kept for the code that sets them.
    int hideFlags = 0;

protected:
    explicit Texture(std::shared_ptr<render::Texture> native);
    std::shared_ptr<render::Texture> native_;
    bool upsideDown_ = false;
    int anisoLevel_ = 1;
};

}  // namespace engine
