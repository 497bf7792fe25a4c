#pragma once
// A texture holding many sprites, each a named rectangle with borders for slicing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Rect.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

class UIAtlas : public engine::Asset {
public:
    struct Sprite {
        std::string name;
        // Pixels, from the texture's top-left corner (as image tools show it).
        int x = 0, y = 0, width = 0, height = 0;
        // Slicing borders in pixels.
        int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
        bool hasBorder() const { return borderLeft | borderRight | borderTop | borderBottom; }
    };

    UIAtlas() = default;
    explicit UIAtlas(std::shared_ptr<engine::Texture2D> texture) : texture_(std::move(texture)) {}

    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<engine::Texture2D> texture);
    const std::shared_ptr<engine::Material>& spriteMaterial() const { return material_; }
    void SetSpriteMaterial(std::shared_ptr<engine::Material> material) { material_ = std::move(material); }
    // Changes whenever the texture or a sprite entry changes; no two atlases share a value, so a sprite
    // that kept (atlas, generation) knows its entry and pointer are still good.
    std::uint64_t generation() const { return generation_.value; }

    void AddSprite(Sprite sprite);
    // Reads the sprite list of a description ({"sprites": [{"name", "x", "y", "w", "h", "left", "right",
    // "top", "bottom"}]}, as tools/artgen writes it) for the texture. False, the atlas unchanged, on bad text.
    bool LoadDescription(std::string_view json, std::shared_ptr<engine::Texture2D> texture,
                         std::string* error = nullptr);
    const Sprite* GetSprite(std::string_view name) const;
    const std::vector<Sprite>& spriteList() const { return sprites_; }
    std::vector<std::string> GetListOfSprites() const;
    // A sprite's rectangle in texture coordinates (lower-left origin, 0..1).
    engine::Rect UvRect(const Sprite& sprite) const;

private:
    std::shared_ptr<engine::Texture2D> texture_;
    std::shared_ptr<engine::Material> material_;
    std::vector<Sprite> sprites_;
    // A copied or assigned atlas takes a value of its own too (its entries live elsewhere).
    struct Generation {
        std::uint64_t value = Next();
        Generation() = default;
        Generation(const Generation&) : value(Next()) {}
        Generation& operator=(const Generation&) {
            value = Next();
            return *this;
        }
        static std::uint64_t Next();
    };
    Generation generation_;
};
