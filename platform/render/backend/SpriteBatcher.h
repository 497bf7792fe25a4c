#pragma once
// Collects a camera's quads for one frame, orders them (opaque first, grouped by state; transparent ones
// back to front, larger z first, ties in submission order) and draws runs that share shader, material,
// texture and clip as single draw calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/backend/Device.h"

namespace render {

class Texture;

struct SpriteQuad {
    // Corners in world space: lower-left, lower-right, upper-right, upper-left of the unturned sprite.
    Vec3 corners[4];
    Rect uv{0, 0, 1, 1};
    Color32 color{255, 255, 255, 255};
    Texture* texture = nullptr;  // null: white
    // The material snapshot; its shader wins over `shader`. Either may be null (the sprite shader).
    std::shared_ptr<const MaterialState> material;
    const ShaderDesc* shader = nullptr;
    std::optional<IntRect> clip;
    // Sort key of transparent quads; by default the corners' mean z.
    std::optional<float> sortDepth;
};

// A quad with its corners from an axis-aligned rectangle at depth z.
SpriteQuad MakeQuad(const Rect& rect, float z, const Rect& uv = {0, 0, 1, 1}, Color32 color = {255, 255, 255, 255});

class SpriteBatcher {
public:
    void Begin(const Mat4& viewProj);
    void Add(const SpriteQuad& quad);
    std::size_t Pending() const { return quads_.size(); }
    // Draws everything added since Begin on the device's current target. Returns the number of draw calls.
    // With a replacement shader every quad draws with it (its material still gives the textures), as
    // one opaque, depth-written layer.
    int Flush(Device& device, const ShaderDesc* replacement = nullptr);

private:
    struct Entry {
        const ShaderDesc* shader;
        const MaterialState* materialKey;
        std::uint32_t texture;
        bool opaque;
        float depth;
        std::uint32_t order;
        std::uint32_t quad;
    };

    Mat4 viewProj_;
    std::vector<SpriteQuad> quads_;
    std::vector<Entry> entries_;
    std::vector<Vertex> vertices_;
};

}  // namespace render
