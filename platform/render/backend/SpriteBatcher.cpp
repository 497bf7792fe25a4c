#include "platform/render/backend/SpriteBatcher.h"

#include <algorithm>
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

    // Batches: entries in a row that share shader, material, texture and clip.
    batches_.clear();
    for (std::size_t start = 0; start < entries_.size();) {
        const Entry& first = entries_[start];
        std::size_t end = start + 1;
        while (end < entries_.size()) {
            const Entry& e = entries_[end];
            if (e.shader != first.shader || e.materialKey != first.materialKey || e.texture != first.texture ||
                clipKey(e) != clipKey(first))
                break;
            ++end;
        }
        batches_.push_back({start, end, 0, 0});
        start = end;
    }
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
        if (b.end - b.start == 1 && first.run) {
            const std::vector<Vertex>& v = *runs_[first.item].vertices;
            vertices = std::span<const Vertex>(v.data(), v.size() / 4 * 4);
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
