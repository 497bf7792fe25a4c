/*
 * Registers each screen texture on construction, drops it on destruction, and draws those that are
 * shown and have a texture in one batch. DrawAll collects from the registry, sorts by z, clears
 * the depth and turns each object's ScreenRect into a quad. ScreenRect is worked out from the
 * transform on each call, so a moved object or a resized screen needs no update step.
 */
#include "platform/render/GUITexture.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/Device.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"

namespace engine {

namespace {
std::vector<GUITexture*>& TextureRegistry() {
    static std::vector<GUITexture*> all;
    return all;
}
}  // namespace

GUITexture::GUITexture() { TextureRegistry().push_back(this); }

GUITexture::~GUITexture() {
    auto& all = TextureRegistry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// On a screen 800 wide, position x 0.5 and scale x 0.25 with an inset of x -10 and width 20 give x
// = 400 - 10 = 390 and width = 200 + 20 = 220.
Rect GUITexture::ScreenRect() const {
    const float w = static_cast<float>(RenderSystem::ScreenWidth());
    const float h = static_cast<float>(RenderSystem::ScreenHeight());
    const Vector3 p = transform()->position();
    const Vector3 s = transform()->lossyScale();
    return {p.x * w + pixelInset.x, p.y * h + pixelInset.y, s.x * w + pixelInset.width, s.y * h + pixelInset.height};
}

void GUITexture::DrawAll() {
    render::Device* device = render::CurrentDevice();
    if (!device) return;
    std::vector<GUITexture*> shown;
    for (GUITexture* g : TextureRegistry())
        if (g->isShown() && g->texture) shown.push_back(g);
    if (shown.empty()) return;
    // Objects of equal z keep their construction order, since the sort is stable and the registry
    // only appends.
    std::stable_sort(shown.begin(), shown.end(), [](GUITexture* a, GUITexture* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    const render::IntRect viewport = RenderSystem::BindTarget(nullptr);
    // Over whatever the cameras left in the screen's depth: one whose image effects wrote the screen
    // left none of its own.
    device->Clear(false, {}, true);
    render::SpriteBatcher batcher;
    batcher.Begin(render::Mat4::Orthographic(0, static_cast<float>(viewport.width), 0,
                                             static_cast<float>(viewport.height), -1, 1));
    float order = 0;
    for (GUITexture* g : shown) {
        const Rect r = g->ScreenRect();
        const Color c = g->color;
        render::SpriteQuad quad = render::MakeQuad({r.x, r.y, r.width, r.height}, 0);
        quad.texture = g->texture->native().get();
        // Doubling makes mid grey neutral: a channel of 0.5 becomes 1, and one of 0.25 becomes
        // 0.5.
        quad.color = render::ToColor32({c.r * 2, c.g * 2, c.b * 2, c.a * 2});
        // Later quads draw over earlier ones.
        quad.sortDepth = -(order += 1);
        batcher.Add(quad);
    }
    batcher.Flush(*device);
}

}  // namespace engine
