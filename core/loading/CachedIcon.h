#pragma once
// Cached image bytes turned into what a window shows: a texture, or an icon material over it. One way
// for every window, so a missing image, its fallback and the requester code are handled in one place.
// Main thread only (the image cache is).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class Shader;
class Texture2D;
}  // namespace engine

namespace cached_icon {

// The texture of the cached image `key`, asked for by `requester` (the code the image cache hands back
// when the file arrives); null while the bytes are not cached. Asking starts the download.
std::shared_ptr<engine::Texture2D> Texture(const std::string& key, int32_t requester);

// A material of the shader (the default sprite shader when none) showing that texture; the material
// has no texture while the bytes are missing. `hadTexture`, when given, says whether it has one.
std::shared_ptr<engine::Material> Material(const std::shared_ptr<engine::Shader>& shader, const std::string& key,
                                           int32_t requester, bool* hadTexture = nullptr);

// A material of the shader named (the default sprite shader when the name is empty or unknown) showing
// the texture.
std::shared_ptr<engine::Material> MaterialOf(const std::shared_ptr<engine::Texture2D>& texture, std::string_view shaderName);

}  // namespace cached_icon
