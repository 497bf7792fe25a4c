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
}

void SpriteBatcher::Add(const SpriteQuad& quad) { quads_.push_back(quad); }

int SpriteBatcher::Flush(Device& device, const ShaderDesc* replacement) {
    static const ShaderDesc* const fallback = ShaderLibrary::Instance().Find(builtin::Sprite);
    entries_.clear();
    entries_.reserve(quads_.size());
    for (std::uint32_t i = 0; i < quads_.size(); ++i) {
        SpriteQuad& q = quads_[i];
        const ShaderDesc* shader = q.material && q.material->Shader() ? q.material->Shader() : q.shader;
        if (!shader || shader->passes.empty()) shader = fallback;
        if (replacement) shader = replacement;
        Texture* source = q.texture;
        std::shared_ptr<Texture> materialTexture;
        if (!source && q.material) {
            materialTexture = q.material->GetTexture("_MainTex");
            source = materialTexture.get();
        }
        const std::uint32_t texture = source ? source->Handle(device) : 0;
        const float depth =
            q.sortDepth ? *q.sortDepth
                        : (q.corners[0].z + q.corners[1].z + q.corners[2].z + q.corners[3].z) * 0.25f;
        const bool opaque = replacement || shader->queue == RenderQueue::Opaque;
        entries_.push_back({shader, q.material.get(), texture, opaque, depth, i, i});
    }
    auto clipKey = [&](const Entry& e) {
        const auto& c = quads_[e.quad].clip;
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

    vertices_.clear();
    vertices_.reserve(entries_.size() * 4);
    for (const Entry& e : entries_) {
        const SpriteQuad& q = quads_[e.quad];
        const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        for (int c = 0; c < 4; ++c)
            vertices_.push_back({q.corners[c].x, q.corners[c].y, q.corners[c].z, us[c], vs[c], q.color});
    }

    int calls = 0;
    std::size_t start = 0;
    while (start < entries_.size()) {
        const Entry& first = entries_[start];
        std::size_t end = start + 1;
        while (end < entries_.size()) {
            const Entry& e = entries_[end];
            if (e.shader != first.shader || e.materialKey != first.materialKey || e.texture != first.texture ||
                clipKey(e) != clipKey(first))
                break;
            ++end;
        }
        const SpriteQuad& q = quads_[first.quad];
        for (int pass = 0; pass < static_cast<int>(first.shader->passes.size()); ++pass) {
            DrawCall call;
            call.shader = first.shader;
            call.pass = pass;
            call.material = q.material;
            call.mainTexture = first.texture;
            call.viewProj = viewProj_;
            call.clip = q.clip;
            call.vertices = std::span<const Vertex>(vertices_.data() + start * 4, (end - start) * 4);
            device.Draw(call);
            ++calls;
        }
        start = end;
    }
    quads_.clear();
    return calls;
}

}  // namespace render
