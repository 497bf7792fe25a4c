/*
 * Draws a texture over a rectangle by sending a quad through one or more shader passes. Blit picks
 * the target and its full-size viewport, then leaves the drawing to BlitToViewport, which works on
 * whatever target is current. Drawing a texture onto itself takes a detour through a pooled copy.
 */
#include "platform/render/backend/Blit.h"

#include "platform/render/backend/Device.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/RenderTargetPool.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"

namespace render {

int BlitToViewport(Device& device, Texture* source, const IntRect& viewport, const ShaderDesc* shader, int pass,
                   std::shared_ptr<const MaterialState> material) {
    if (!shader) shader = ShaderLibrary::Instance().Find(builtin::BlitCopy);
    if (!shader || shader->passes.empty()) return 0;
    const int passCount = static_cast<int>(shader->passes.size());
    if (pass >= passCount) return 0;
    // Keeps the current target and changes the viewport alone, which is what confines the quad to
    // the rectangle.
    device.SetTarget(device.CurrentTarget(), viewport);
    std::uint32_t texture = 0;
    if (source) {
        // A given source wins over the material's own _MainTex; with neither the id stays 0, which
        // draws as white.
        texture = source->Handle(device);
    } else if (material) {
        if (auto own = material->GetTexture("_MainTex")) texture = own->Handle(device);
    }
    const Color32 white{255, 255, 255, 255};
    // Corners are already in clip space, hence the identity matrix below: -1 to 1 spans the
    // viewport, and v = 0 lies at its bottom edge.
    const Vertex quad[4] = {{-1, -1, 0, 0, 0, white}, {1, -1, 0, 1, 0, white}, {1, 1, 0, 1, 1, white},
                            {-1, 1, 0, 0, 1, white}};
    DrawCall call;
    call.shader = shader;
    // Moved from here on, so the material's texture had to be looked up before this.
    call.material = std::move(material);
    call.mainTexture = texture;
    call.viewProj = Mat4::Identity();
    call.vertices = quad;
    int drawn = 0;
    // With three passes, pass -1 runs 0, 1, 2 and pass 1 runs 1 alone.
    for (int p = pass < 0 ? 0 : pass; p < (pass < 0 ? passCount : pass + 1); ++p) {
        call.pass = p;
        device.Draw(call);
        ++drawn;
    }
    return drawn;
}

int Blit(Device& device, Texture* source, Texture* target, const ShaderDesc* shader, int pass,
         std::shared_ptr<const MaterialState> material) {
    if (source && source == target) {
        // Sampling the target being drawn is undefined: go through a copy.
        auto copy = RenderTargetPool::Instance().Get(source->Width(), source->Height(), 0, source->TargetFormat());
        // A plain copy first; the second call then has different source and target, so the
        // recursion ends there.
        Blit(device, source, copy.get(), nullptr, 0, nullptr);
        int drawn = Blit(device, copy.get(), target, shader, pass, std::move(material));
        RenderTargetPool::Instance().Release(copy);
        return drawn;
    }
    std::uint32_t id = 0;
    IntRect viewport{0, 0, device.ScreenWidth(), device.ScreenHeight()};
    if (target) {
        id = target->TargetHandle(device);
        // Without a handle nothing is drawn, because id 0 would paint over the screen.
        if (!id) return 0;
        viewport = {0, 0, target->Width(), target->Height()};
    }
    device.SetTarget(id, viewport);
    return BlitToViewport(device, source, viewport, shader, pass, std::move(material));
}

}  // namespace render
