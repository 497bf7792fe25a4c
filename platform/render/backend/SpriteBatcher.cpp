#include "platform/render/backend/SpriteBatcher.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"

namespace render {

SpriteQuad MakeQuad(const Rect& rect, float z, const Rect& uv, Color32 color) {
    SpriteQuad q;
    q.corners[0] = {rect.x, rect.y, z};
    q.corners[1] = {rect.x + rect.width, rect.y, z};
    q.corners[2] = {rect.x + rect.width, rect.y + rect.height, z};
    q.corners[3] = {rect.x, rect.y + rect.height, z};
    q.uv = uv;
    q.color = color;
    return q;
}

void SpriteBatcher::Begin(const Mat4& viewProj) {
    viewProj_ = viewProj;
    quads_.clear();
    runs_.clear();
    submitted_.clear();
}

void SpriteBatcher::Add(const SpriteQuad& quad) {
    submitted_.emplace_back(false, static_cast<std::uint32_t>(quads_.size()));
    quads_.push_back(quad);
}

void SpriteBatcher::AddRun(SpriteRun run) {
    if (!run.vertices || run.vertices->size() < 4) return;
    submitted_.emplace_back(true, static_cast<std::uint32_t>(runs_.size()));
    runs_.push_back(std::move(run));
}

SpriteBatcher::Box SpriteBatcher::BoxOf(const Entry& e) const {
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    bool folded = false;
    auto project = [&](float x, float y, float z) {
        const Vec4 p = viewProj_.Transform({x, y, z, 1.0f});
        // Behind the eye the projection folds over.
        if (!(p.w > 0.0f)) folded = true;
        if (folded) return;
        box = {std::min(box.x0, p.x / p.w), std::min(box.y0, p.y / p.w), std::max(box.x1, p.x / p.w), std::max(box.y1, p.y / p.w)};
    };
    if (e.run) {
        // A run's bounds in world space, then that box's corners.
        Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        const std::vector<Vertex>& v = *runs_[e.item].vertices;
        for (std::size_t i = 0; i < v.size() / 4 * 4; ++i) {
            lo = {std::min(lo.x, v[i].x), std::min(lo.y, v[i].y), std::min(lo.z, v[i].z)};
            hi = {std::max(hi.x, v[i].x), std::max(hi.y, v[i].y), std::max(hi.z, v[i].z)};
        }
        for (int i = 0; i < 8; ++i) project((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    } else {
        for (const Vec3& c : quads_[e.item].corners) project(c.x, c.y, c.z);
    }
    // Without bounds it meets everything.
    if (folded) return Box{-1e30f, -1e30f, 1e30f, 1e30f};
    return box;
}

SpriteBatcher::Box SpriteBatcher::Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Touching counts as meeting: a pixel on the shared edge may be either's.
bool SpriteBatcher::Meets(const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

int SpriteBatcher::Flush(Device& device, const ShaderDesc* replacement) {
    static const ShaderDesc* const fallback = ShaderLibrary::Instance().Find(builtin::Sprite);
    entries_.clear();
    entries_.reserve(submitted_.size());
    for (std::uint32_t i = 0; i < submitted_.size(); ++i) {
        const auto [isRun, item] = submitted_[i];
        const MaterialState* material = isRun ? runs_[item].material.get() : quads_[item].material.get();
        const ShaderDesc* shader = material && material->Shader() ? material->Shader()
                                                                  : (isRun ? runs_[item].shader : quads_[item].shader);
        if (!shader || shader->passes.empty()) shader = fallback;
        if (replacement) shader = replacement;
        Texture* source = isRun ? runs_[item].texture : quads_[item].texture;
        std::shared_ptr<Texture> materialTexture;
        if (!source && material) {
            materialTexture = material->GetTexture("_MainTex");
            source = materialTexture.get();
        }
        const std::uint32_t texture = source ? source->Handle(device) : 0;
        float depth = 0;
        if (isRun) {
            depth = runs_[item].sortDepth;
        } else {
            const SpriteQuad& q = quads_[item];
            depth = q.sortDepth ? *q.sortDepth
                                : (q.corners[0].z + q.corners[1].z + q.corners[2].z + q.corners[3].z) * 0.25f;
        }
        const bool opaque = replacement || shader->queue == RenderQueue::Opaque;
        entries_.push_back({shader, material, texture, opaque, depth, i, item, isRun});
    }
    auto clipKey = [&](const Entry& e) {
        const auto& c = ClipOf(e);
        return c ? std::make_tuple(1, c->x, c->y, c->width, c->height) : std::make_tuple(0, 0, 0, 0, 0);
    };
    // Opaque quads are depth-tested, so their order only matters for batching; transparent ones must
    // blend far to near.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
        if (a.opaque != b.opaque) return a.opaque;
        if (a.opaque) {
            return std::make_tuple(a.shader, a.materialKey, a.texture, clipKey(a)) <
                   std::make_tuple(b.shader, b.materialKey, b.texture, clipKey(b));
        }
        return a.depth > b.depth;
    });

    // Batches of entries that share shader, material, texture and clip. A transparent entry also joins
    // an earlier batch of its state when it covers nothing drawn since (its bounds on the target meet
    // none of the batches after it): each pixel then sees the same draws in the same order, and the
    // interface's sprites and glyphs, which take turns in depth, go in a few calls instead of one a turn.
    auto sameState = [&](const Entry& a, const Entry& b) {
        return a.shader == b.shader && a.materialKey == b.materialKey && a.texture == b.texture && clipKey(a) == clipKey(b);
    };
    std::vector<Group>& groups = groups_;
    std::size_t used = 0;
    constexpr int LookBack = 16;
    // A batch's bounds are found when a later entry first looks past it (a large block seldom is).
    auto boxOf = [&](Group& g) -> const Box& {
        if (!g.boxed) {
            g.box = BoxOf(entries_[g.members.front()]);
            for (std::size_t m = 1; m < g.members.size(); ++m) g.box = Union(g.box, BoxOf(entries_[g.members[m]]));
            g.boxed = true;
        }
        return g.box;
    };
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const Entry& e = entries_[k];
        Group* into = nullptr;
        std::optional<Box> box;
        if (used > 0 && sameState(entries_[groups[used - 1].head], e)) {
            into = &groups[used - 1];
        } else if (!e.opaque && e.shader->passes.size() == 1) {
            // Its own bounds only once it has a batch to look past (a large block first in line is not scanned).
            for (std::size_t g = used, steps = 0; g-- > 0 && steps < LookBack; ++steps) {
                const Entry& head = entries_[groups[g].head];
                if (head.opaque) break;
                if (sameState(head, e)) {
                    into = &groups[g];
                    break;
                }
                if (!box) box = BoxOf(e);
                if (Meets(boxOf(groups[g]), *box)) break;
            }
        }
        if (into) {
            if (into->boxed) into->box = Union(into->box, box ? *box : BoxOf(e));
        } else {
            if (groups.size() <= used) groups.emplace_back();
            into = &groups[used++];
            into->head = k;
            into->boxed = box.has_value();
            if (box) into->box = *box;
            into->members.clear();
        }
        into->members.push_back(k);
    }
    // The entries in batch order, each batch a range of them.
    ordered_.clear();
    batches_.clear();
    for (std::size_t g = 0; g < used; ++g) {
        const std::size_t start = ordered_.size();
        for (std::size_t k : groups[g].members) ordered_.push_back(entries_[k]);
        batches_.push_back({start, ordered_.size(), 0, 0});
    }
    entries_.swap(ordered_);

    // A batch of one run draws straight from the run's vertices; the others are copied together.
    vertices_.clear();
    for (Batch& b : batches_) {
        if (b.end - b.start == 1 && entries_[b.start].run) continue;
        b.firstVertex = vertices_.size();
        for (std::size_t k = b.start; k < b.end; ++k) {
            const Entry& e = entries_[k];
            if (e.run) {
                const std::vector<Vertex>& v = *runs_[e.item].vertices;
                vertices_.insert(vertices_.end(), v.begin(), v.begin() + static_cast<long>(v.size() / 4 * 4));
                continue;
            }
            const SpriteQuad& q = quads_[e.item];
            const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
            const float us[4] = {u0, u1, u1, u0};
            const float vs[4] = {v0, v0, v1, v1};
            for (int c = 0; c < 4; ++c)
                vertices_.push_back({q.corners[c].x, q.corners[c].y, q.corners[c].z, us[c], vs[c], q.color});
        }
        b.vertexCount = vertices_.size() - b.firstVertex;
    }

    int calls = 0;
    for (const Batch& b : batches_) {
        const Entry& first = entries_[b.start];
        std::span<const Vertex> vertices;
        std::shared_ptr<const void> owner;
        if (b.end - b.start == 1 && first.run) {
            const std::vector<Vertex>& v = *runs_[first.item].vertices;
            vertices = std::span<const Vertex>(v.data(), v.size() / 4 * 4);
            owner = runs_[first.item].vertices;
        } else {
            vertices = std::span<const Vertex>(vertices_.data() + b.firstVertex, b.vertexCount);
        }
        const std::shared_ptr<const MaterialState>& material =
            first.run ? runs_[first.item].material : quads_[first.item].material;
        for (int pass = 0; pass < static_cast<int>(first.shader->passes.size()); ++pass) {
            DrawCall call;
            call.shader = first.shader;
            call.pass = pass;
            call.material = material;
            call.mainTexture = first.texture;
            call.viewProj = viewProj_;
            call.clip = ClipOf(first);
            call.vertices = vertices;
            call.vertexOwner = owner;
            device.Draw(call);
            ++calls;
        }
    }
    quads_.clear();
    runs_.clear();
    submitted_.clear();
    return calls;
}

}  // namespace render
