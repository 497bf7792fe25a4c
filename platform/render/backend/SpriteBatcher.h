#pragma once
// Collects a camera's quads for one frame, orders them (opaque first, grouped by state; transparent ones
// back to front, larger z first, ties in submission order) and draws runs that share shader, material,
// texture and clip as single draw calls. A block of quads already in world space (a widget's cached
// glyphs) joins as one entry that sorts and batches as its quads would one by one.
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

// Quads that share one state and one sort depth, their vertices already made: four per quad, in world
// space, in the corner order of SpriteQuad, texture coordinates and colours final.
struct SpriteRun {
    std::shared_ptr<const std::vector<Vertex>> vertices;
    Texture* texture = nullptr;  // null: white
    std::shared_ptr<const MaterialState> material;
    const ShaderDesc* shader = nullptr;
    std::optional<IntRect> clip;
    float sortDepth = 0;
};

// What culling kept of a run seen through one view; the run's owner keeps it, so that the same
// vertices seen through the same view are not culled quad by quad again.
struct RunCullMemo {
    Mat4 viewProj;
    std::shared_ptr<const std::vector<Vertex>> source;
    std::shared_ptr<const std::vector<Vertex>> kept;
    int culled = 0;
};

// A quad with its corners from an axis-aligned rectangle at depth z.
SpriteQuad MakeQuad(const Rect& rect, float z, const Rect& uv = {0, 0, 1, 1}, Color32 color = {255, 255, 255, 255});

class SpriteBatcher {
public:
    void Begin(const Mat4& viewProj);
    void Add(const SpriteQuad& quad);
    // Kept by reference until Flush; drawn as its quads would be, in its place among the others.
    void AddRun(SpriteRun run);
    std::size_t Pending() const { return quads_.size() + runs_.size(); }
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
        std::uint32_t item;  // index into quads_, or into runs_ when run is set
        bool run;
    };
    const std::optional<IntRect>& ClipOf(const Entry& e) const {
        return e.run ? runs_[e.item].clip : quads_[e.item].clip;
    }

    Mat4 viewProj_;
    std::vector<SpriteQuad> quads_;
    std::vector<SpriteRun> runs_;
    std::vector<std::pair<bool, std::uint32_t>> submitted_;  // (run, index) in submission order
    std::vector<Entry> entries_;
    struct Batch {
        std::size_t start, end;  // sorted entries
        std::size_t firstVertex, vertexCount;  // in vertices_, unless the batch is one run
    };
    std::vector<Batch> batches_;
    std::vector<Vertex> vertices_;
    // Bounds on the target in clip space (x0, y0)-(x1, y1).
    struct Box {
        float x0, y0, x1, y1;
    };
    Box BoxOf(const Entry& e) const;
    static Box Union(const Box& a, const Box& b);
    static bool Meets(const Box& a, const Box& b);
    // A batch being gathered: its first entry, the bounds of what it draws (once found), its entries in order.
    struct Group {
        std::size_t head;
        Box box;
        bool boxed;
        std::vector<std::size_t> members;
    };
    std::vector<Group> groups_;  // kept, with their storage, from frame to frame
    std::vector<Entry> ordered_;
};

}  // namespace render
