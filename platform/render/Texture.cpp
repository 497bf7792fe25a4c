/*
 * Forwards size, filter and wrap mode to the backend texture it holds, so these have one home; the
 * upside-down flag lives here.
 */
#include "platform/render/Texture.h"

#include "platform/render/backend/Texture.h"

namespace engine {

// native must not be null: the accessors dereference it unchecked.
Texture::Texture(std::shared_ptr<render::Texture> native) : native_(std::move(native)) {}
Texture::~Texture() = default;

int Texture::width() const { return native_->Width(); }
int Texture::height() const { return native_->Height(); }
Vector2 Texture::texelSize() const {
    // A 200 x 100 texture gives (0.005, 0.01), or (0.005, -0.01) when stored upside down.
    const float v = 1.0f / static_cast<float>(height());
    return {1.0f / static_cast<float>(width()), upsideDown_ ? -v : v};
}
FilterMode Texture::filterMode() const { return native_->Filter(); }
void Texture::SetFilterMode(FilterMode mode) { native_->SetFilter(mode); }
TextureWrapMode Texture::wrapMode() const { return static_cast<TextureWrapMode>(native_->Wrap()); }
void Texture::SetWrapMode(TextureWrapMode mode) { native_->SetWrap(static_cast<render::WrapMode>(mode)); }

}  // namespace engine
