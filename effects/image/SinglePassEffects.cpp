/*
 * Draws the frame through a single material, after handing over a texture, a texture and a value,
 * or nothing; the swirl leaves its drawing to a shared helper.
 */
#include "effects/image/SinglePassEffects.h"

#include "effects/image/ImageEffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

using image_effects::props::Amount;
using image_effects::props::BlendTexture;

void ShaderTextureEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Material* m = GetMaterial();
    // Set on every frame, so a changed InputTexture shows in the next one. Without a material only
    // this step is skipped; the blit still runs, with a null material.
    if (m) m->SetTexture(BlendTexture, InputTexture);
    engine::Graphics::Blit(source, destination, m, -1);
}

void ShaderTextureValueEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Material* m = GetMaterial();
    if (m) {
        m->SetTexture(BlendTexture, InputTexture);
        m->SetFloat(Amount, InputValue);
    }
    engine::Graphics::Blit(source, destination, m, -1);
}

void PlainShaderEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Graphics::Blit(source, destination, GetMaterial(), -1);
}

// Subclasses that only change the fields, such as WideSwirlEffect, need no drawing code of their
// own.
void SwirlEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    CameraEffectHelpers::RotateDistort(GetMaterial(), source, destination, Angle, Center, Radius);
}
