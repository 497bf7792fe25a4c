/*
 * Builds textures and materials from cached image bytes. Material gets its image through Texture,
 * so it too starts the download of a missing one, and it returns a material either way. Nothing
 * here fills in a texture later, so a caller that got none has to ask again once the image has
 * arrived.
 */
#include "core/loading/CachedIcon.h"

#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace cached_icon {

std::shared_ptr<engine::Texture2D> Texture(const std::string& key, int32_t requester) {
    // Without an image cache the image counts as missing, and no download is started.
    if (!GameGlobals::Images) return nullptr;
    auto bytes = GameGlobals::Images->GetImageBytes(key, requester);
    return bytes ? GameGlobals::TextureFromBytes(*bytes) : nullptr;
}

std::shared_ptr<engine::Material> Material(const std::shared_ptr<engine::Shader>& shader, const std::string& key,
                                           int32_t requester, bool* hadTexture) {
    auto material = std::make_shared<engine::Material>(shader ? shader : engine::Shader::Find("Sprites/Default"));
    auto texture = Texture(key, requester);
    if (texture) material->SetMainTexture(texture);
    if (hadTexture) *hadTexture = texture != nullptr;
    return material;
}

std::shared_ptr<engine::Material> MaterialOf(const std::shared_ptr<engine::Texture2D>& texture, std::string_view shaderName) {
    auto shader = engine::Shader::Find(shaderName.empty() ? std::string_view("Sprites/Default") : shaderName);
    // The second lookup covers a name that finds no shader; an empty name was replaced above.
    auto material = std::make_shared<engine::Material>(shader ? shader : engine::Shader::Find("Sprites/Default"));
    material->SetMainTexture(texture);
    return material;
}

}  // namespace cached_icon
