/*
 * Gathers the quads that renderers submit for a camera, leaves out what the camera cannot see, and
 * manages each renderer's materials. Quads come in singly through Add or as blocks through Cull
 * and AddCulled; what survives goes to the sprite batcher, and the added and culled counts follow.
 * Renderers enter a global registry when constructed and leave it when destroyed. Each material
 * slot has a flag telling whether it holds a private copy, and the two vectors must keep the same
 * length.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace engine {

namespace {
std::vector<Renderer*>& RendererRegistry() {
    static std::vector<Renderer*> all;
    return all;
}

// Points in clip space counted by the side of the view box they lie beyond: when every point lies beyond
// one side, what they bound is out of view.
struct ClipSides {
    int points = 0, left = 0, right = 0, below = 0, above = 0, nearer = 0, farther = 0;
    // One point can count on several sides: (2, -3, 0) raises both right and below. A point
    // exactly on a side, such as x = 1, counts as within it.
    void Add(const render::Vec3& p) {
        ++points;
        left += p.x < -1.0f;
        right += p.x > 1.0f;
        below += p.y < -1.0f;
        above += p.y > 1.0f;
        nearer += p.z < -1.0f;
        farther += p.z > 1.0f;
    }
    // All points must share one side. A quad with two corners beyond the left and two beyond the
    // top is kept, even if it misses the view, so the test may keep too much but does not drop a
    // visible quad. At least one point must have been added, as with none every count equals zero
    // and the answer is true.
    bool OutOfView() const {
        return left == points || right == points || below == points || above == points || nearer == points ||
               farther == points;
    }
};
}  // namespace

void RenderList::Add(const render::SpriteQuad& quad) {
    ClipSides sides;
    for (const auto& c : quad.corners) sides.Add(viewProj_.TransformPoint(c));
    if (sides.OutOfView()) {
        ++culled_;
        return;
    }
    batcher_.Add(quad);
    ++added_;
}

void RenderList::AddRun(render::SpriteRun run, const render::Vec3& min, const render::Vec3& max,
                        render::RunCullMemo* memo) {
    run.vertices = Cull(run.vertices, min, max, memo);
    if (run.vertices) AddCulled(std::move(run));
}

void RenderList::AddCulled(render::SpriteRun run) {
    // Accepts the null that Cull returns for a hidden block; fewer than four vertices make no
    // quad.
    if (!run.vertices || run.vertices->size() < 4) return;
    added_ += static_cast<int>(run.vertices->size() / 4);
    batcher_.AddRun(std::move(run));
}

std::shared_ptr<const std::vector<render::Vertex>> RenderList::Cull(
    const std::shared_ptr<const std::vector<render::Vertex>>& vertices, const render::Vec3& min,
    const render::Vec3& max, render::RunCullMemo* memo) {
    if (!vertices) return nullptr;
    const int quads = static_cast<int>(vertices->size() / 4);
    if (quads == 0) return nullptr;
    // The view is a box in clip space and the projection affine: the box's corners bound every vertex.
    ClipSides sides;
    int inside = 0;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max for each axis: i = 5 (binary 101) gives max.x,
        // min.y, max.z.
        const render::Vec3 p =
            viewProj_.TransformPoint({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
        sides.Add(p);
        inside += p.x >= -1.0f && p.x <= 1.0f && p.y >= -1.0f && p.y <= 1.0f && p.z >= -1.0f && p.z <= 1.0f;
    }
    if (sides.OutOfView()) {
        culled_ += quads;
        return nullptr;
    }
    // With all eight corners in view the caller's block is shared as it is, without a copy or a
    // test of each quad.
    if (inside == 8) return vertices;
    // Across an edge of the view: the quads that Add would keep.
    if (memo && memo->source == vertices && memo->viewProj == viewProj_) {
        // The remembered count is added again, so culled() comes out the same whether or not the
        // memo answered.
        culled_ += memo->culled;
        return memo->kept;
    }
    auto kept = std::make_shared<std::vector<render::Vertex>>();
    int culled = 0;
    const std::vector<render::Vertex>& all = *vertices;
    // Quads are kept or dropped whole, in their order, since four vertices belong together. Of
    // three quads with the middle one out of view, eight vertices remain and culled is 1.
    for (int q = 0; q < quads; ++q) {
        const render::Vertex* v = &all[static_cast<size_t>(q) * 4];
        ClipSides corners;
        for (int c = 0; c < 4; ++c) corners.Add(viewProj_.TransformPoint({v[c].x, v[c].y, v[c].z}));
        if (corners.OutOfView()) {
            ++culled;
            continue;
        }
        kept->insert(kept->end(), v, v + 4);
    }
    culled_ += culled;
    std::shared_ptr<const std::vector<render::Vertex>> result;
    // A box can cross the view while none of its quads do; the result is then null, and the memo
    // stores that null as a valid answer.
    if (!kept->empty()) result = std::move(kept);
    if (memo) *memo = {viewProj_, vertices, result, culled};
    return result;
}

Renderer::Renderer() { RendererRegistry().push_back(this); }

Renderer::~Renderer() {
    auto& all = RendererRegistry();
    // Closes the gap and keeps the others in creation order. Both this and the constructor change
    // the vector that All() returns, so renderers must not be made or destroyed during a loop over
    // it.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Renderer*>& Renderer::All() { return RendererRegistry(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

// Replaces the first slot only and leaves further materials alone. The slot counts as shared
// again, so the next material() call makes a new copy.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    // The copy is made before the material is handed out, so that changes to it do not reach other
    // renderers sharing the original. Later calls return the same copy until a shared material is
    // set.
    if (!owned_[0]) {
        materials_[0] = materials_[0] ? std::make_shared<Material>(*materials_[0])
                                      : std::make_shared<Material>(Shader::Find(render::builtin::Sprite));
        owned_[0] = true;
    }
    return materials_[0];
}

// The returned vector is a copy: editing a material in it affects this renderer, replacing an
// entry does not. With no materials it stays empty, whereas material() would create one.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i]) continue;
        materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                      : std::make_shared<Material>(Shader::Find(render::builtin::Sprite));
        owned_[i] = true;
    }
    return materials_;
}

}  // namespace engine
