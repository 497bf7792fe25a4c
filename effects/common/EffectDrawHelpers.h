#pragma once
// Drawing a texture through every pass of a material into a render texture: on a plane that fills the
// camera's view at a distance, on a screen-space rectangle, or as a one-texel frame along the edges.
#include "platform/engine/MonoBehaviour.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

class EffectDrawHelpers : public engine::MonoBehaviour {
public:
    // The property that carries the source texture in the two quad drawings.
    static constexpr const char* SourceTextureProperty = "_MainTex";

    static void DrawPlaneFacingCamera(float distance, engine::RenderTexture* source, engine::RenderTexture* target,
                                      engine::Material* material, engine::Camera* camera);
    // Four quads one texel wide along the edges of target, orthographic over 0..1, z = 0.1; the texture's v
    // runs against y. Every pass of the material.
    static void DrawEdgeFrame(engine::RenderTexture* target, engine::Material* material);
    // The rectangle x1..x2 by y1..y2 (0..1 across the target).
    static void DrawQuad(float x1, float x2, float y1, float y2, engine::RenderTexture* source,
                         engine::RenderTexture* target, engine::Material* material);

    // The component form: one operation that does nothing and one that only notes in the log that it
    // draws nothing.
    void DoNothing() {}
    void Render(engine::RenderTexture* source, engine::RenderTexture* destination);
};
