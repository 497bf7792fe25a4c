/*
 * Teaches the resource system to load textures from image files. A request goes through one loader
 * that finds the file, checks its size, decodes it and names the result. Registration offers that
 * loader under both the concrete and the base texture type.
 */
#include "platform/render/TextureAssets.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {
// No image the client ships or caches comes near this; a larger file is refused, not read.
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

std::shared_ptr<Texture2D> LoadTexture(std::string_view path) {
    auto file = Resources::FindFile(path, {".png", ".jpg", ".jpeg"});
    if (!file) return nullptr;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    // The error is tested along with the size because a failed file_size gives no usable number.
    // The limit is 64 x 1,048,576 = 67,108,864 bytes.
    if (ec || size > kMaxImageFileBytes) {
        Debug::LogError("texture file too large or unreadable: " + file->string());
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Texture2D::FromImage(bytes);
    if (!texture) {
        Debug::LogError("not an image: " + file->string());
        return nullptr;
    }
    // The name comes from the path asked for, not from the file found: "Icons/Sword" gives
    // "Sword".
    texture->SetName(std::filesystem::path(std::string(path)).filename().string());
    return texture;
}
}  // namespace

void RegisterTextureAssets() {
    Resources::RegisterKind<Texture2D>("texture", LoadTexture);
    // Load<Texture> finds the same files.
    Resources::RegisterKind<Texture>("texture", [](std::string_view path) -> std::shared_ptr<Texture> {
        return LoadTexture(path);
    });
}

}  // namespace engine
