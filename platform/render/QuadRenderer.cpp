/*
 * Turns a sized rectangle into one world-space sprite quad and adds it to the render list, with a
 * snapshot of its material as it is at that moment.
 */
#include "platform/render/QuadRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/Texture.h"

namespace engine {

void QuadRenderer::Collect(RenderList& list) {
    const Matrix4x4 world = transform()->localToWorldMatrix();
    // The pivot is a fraction of the size that lands on the object's origin: width 2 with pivot
    // 0.5 spans -1 to 1, and with pivot 0 spans 0 to 2.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    const Vector3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    render::SpriteQuad quad;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = world.MultiplyPoint3x4(local[i]);
        quad.corners[i] = {p.x, p.y, p.z};
    }
    quad.uv = {uvRect.x, uvRect.y, uvRect.width, uvRect.height};
    quad.color = render::ToColor32({color.r, color.g, color.b, color.a});
    std::shared_ptr<Material> material = sharedMaterial();
    if (material) quad.material = material->Snapshot();
    // The renderer's own texture wins; the material's main texture is used only when there is
    // none.
    if (texture) {
        quad.texture = texture->native().get();
    } else if (material) {
        if (auto main = material->mainTexture()) quad.texture = main->native().get();
    }
    list.Add(quad);
}

}  // namespace engine
