/*
 * Draws textured quads in immediate mode through a material's passes. Each drawing makes the
 * target active, sets up its matrices between a push and a pop, computes the corners and hands
 * them to one shared loop over the passes. The matrices are restored at the end, but the target
 * stays the active render texture, so a caller that draws elsewhere next has to set its own.
 */
#include "effects/common/EffectDrawHelpers.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::GL;

namespace {
// One vertex: texture coordinates first, then the position, in the order the GL calls need them.
struct Corner {
    float u, v, x, y, z;
};

// Every pass of the material, the pass count read again after each pass (a pass may change the material).
void DrawQuadsEveryPass(engine::Material* material, const Corner* corners, int count) {
    for (int p = 0; p < material->passCount(); ++p) {
        material->SetPass(p);
        GL::Begin(GL::QUADS);
        for (int i = 0; i < count; ++i) {
            GL::TexCoord2(corners[i].u, corners[i].v);
            GL::Vertex3(corners[i].x, corners[i].y, corners[i].z);
        }
        GL::End();
    }
}

// The corners run around the outline, as GL::QUADS expects; another order would cross the sides. v
// is 1 at y1 and 0 at y2.
void RectCorners(float x1, float x2, float y1, float y2, float z, Corner* out) {
    out[0] = {0, 1, x1, y1, z};
    out[1] = {1, 1, x2, y1, z};
    out[2] = {1, 0, x2, y2, z};
    out[3] = {0, 0, x1, y2, z};
}
}  // namespace

void EffectDrawHelpers::DrawPlaneFacingCamera(float distance, engine::RenderTexture* source,
                                              engine::RenderTexture* target, engine::Material* material,
                                              engine::Camera* camera) {
    if (!material || !camera) return;
    engine::RenderTexture::SetActive(target);
    material->SetTexture(SourceTextureProperty, source);
    GL::PushMatrix();
    // With an identity view the corners are given in camera space, where the camera looks along
    // -z; hence the plane at -distance below.
    GL::LoadIdentity();
    GL::LoadProjectionMatrix(camera->projectionMatrix());
    const float a = camera->fieldOfView() * 0.5f * 0.017453292f;
    // The cotangent of half the vertical field of view, so distance / c is half the height of the
    // view there: 90 degrees gives c = 1, and at distance 2 with aspect 1.5 the plane spans y
    // -2..2 and x -3..3.
    const float c = std::cos(a) / std::sin(a);
    const float r = camera->aspect();
    const float x1 = -r / c * distance, x2 = r / c * distance;
    const float y1 = -1.0f / c * distance, y2 = 1.0f / c * distance;
    Corner corners[4];
    RectCorners(x1, x2, y1, y2, -distance, corners);
    DrawQuadsEveryPass(material, corners, 4);
    GL::PopMatrix();
}

void EffectDrawHelpers::DrawQuad(float x1, float x2, float y1, float y2, engine::RenderTexture* source,
                                 engine::RenderTexture* target, engine::Material* material) {
    if (!material) return;
    engine::RenderTexture::SetActive(target);
    material->SetTexture(SourceTextureProperty, source);
    GL::PushMatrix();
    GL::LoadOrtho();
    Corner corners[4];
    RectCorners(x1, x2, y1, y2, 0.1f, corners);
    DrawQuadsEveryPass(material, corners, 4);
    GL::PopMatrix();
}

// Sets no source texture, so the material must already carry what it needs.
void EffectDrawHelpers::DrawEdgeFrame(engine::RenderTexture* target, engine::Material* material) {
    if (!material) return;
    engine::RenderTexture::SetActive(target);
    GL::PushMatrix();
    GL::LoadOrtho();
    const float w = target ? static_cast<float>(target->width()) : 1.0f;
    const float h = target ? static_cast<float>(target->height()) : 1.0f;
    // One texel as a share of the target: 256 by 128 gives 1/256 and 1/128. The strips overlap in
    // the corner texels, which are therefore drawn twice per pass.
    const float tx = 1.0f / w, ty = 1.0f / h;
    Corner corners[16];
    RectCorners(0, tx, 0, 1, 0.1f, corners);             // left
    RectCorners(1 - tx, 1, 0, 1, 0.1f, corners + 4);     // right
    RectCorners(0, 1, 0, ty, 0.1f, corners + 8);         // bottom
    RectCorners(0, 1, 1 - ty, 1, 0.1f, corners + 12);    // top
    DrawQuadsEveryPass(material, corners, 16);
    GL::PopMatrix();
}

void EffectDrawHelpers::Render(engine::RenderTexture*, engine::RenderTexture*) {
    engine::Debug::Log("EffectDrawHelpers draws nothing by itself.");
}
