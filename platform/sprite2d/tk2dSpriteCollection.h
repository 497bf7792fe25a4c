#pragma once
// A sheet of sprite definitions on one texture, looked up by id (their index) or by name. It lives as
// a component on a scene object, which is what an image bundle's main asset carries.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

struct tk2dSpriteDefinition {
    std::string name;
    // Pixels on the texture from its top-left corner.
    int x = 0, y = 0, width = 0, height = 0;
    // The sprite's anchor inside its rectangle, pixels from the rectangle's top-left; the sprite is
    // drawn so that this point sits at its transform's position.
    engine::Vector2 anchor;
    bool valid() const { return width > 0 && height > 0; }
};

class tk2dSpriteCollection : public engine::MonoBehaviour {
public:
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    const std::shared_ptr<engine::Material>& material() const { return material_; }
    const std::vector<tk2dSpriteDefinition>& spriteDefinitions() const { return definitions_; }
    int Count() const { return static_cast<int>(definitions_.size()); }
    // Texture pixels per unit of the sprite's own space: at 100 a sprite scaled (100, 100, 1) shows
    // one texture pixel per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float value) { pixelsPerUnit_ = value > 0 ? value : 100; }

    // Replaces the contents: the texture and the definitions (ids are their positions).
    void Build(std::shared_ptr<engine::Texture2D> texture, std::vector<tk2dSpriteDefinition> definitions);
    // Builds from a JSON description: {"sprites": [{"name", "x", "y", "w", "h", "ax", "ay"}, ...]}.
    // False (and an error text) when the text is not such a description; the collection is left as it was.
    bool LoadData(std::string_view json, std::shared_ptr<engine::Texture2D> texture, std::string* error = nullptr);

    bool IsValidSpriteId(int id) const;
    // -1 when no definition has the name.
    int GetSpriteIdByName(std::string_view name) const;
    const tk2dSpriteDefinition* GetDefinition(int id) const;
    const tk2dSpriteDefinition* GetDefinition(std::string_view name) const;
    // The definition's pixel size, (0, 0) for an unknown id.
    engine::Vector2 GetSpriteSize(int id) const;
    // The definition's rectangle in texture coordinates (lower-left origin).
    engine::Rect UvRect(const tk2dSpriteDefinition& definition) const;

    static void DescribeMessages(engine::MessageTable&) {}

    // Lets asset bundles carry sprite collections: a "sprites" entry is its JSON description with
    // "texture" naming the bundle's image entry, and becomes a scene object asset
    // (engine::SceneObjectAsset) carrying the collection. Call once at start-up; again is harmless.
    static void RegisterBundleAssets();

private:
    std::shared_ptr<engine::Texture2D> texture_;
    std::shared_ptr<engine::Material> material_;
    std::vector<tk2dSpriteDefinition> definitions_;
    std::unordered_map<std::string, int> byName_;
    float pixelsPerUnit_ = 100;
};
