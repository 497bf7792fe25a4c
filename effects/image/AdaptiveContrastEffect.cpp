/*
 * Measures the frame's brightness on the GPU and feeds a slowly following value to the final pass.
 * OnRenderImage draws the luminance, halves it down to one texel, lets UpdateAdaptation merge that
 * texel into the remembered state, and then draws the source with the result. The state lives in
 * two 1 x 1 textures that swap roles every frame, CurrentIndex naming the one written last.
 */
#include "effects/image/AdaptiveContrastEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/image/CameraEffectBase.h"
#include "effects/image/ImageEffectShaders.h"
#include "platform/engine/Time.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"

using engine::Graphics;
using engine::RenderTexture;
using image_effects::EnsureMaterial;
namespace props = image_effects::props;

// The four getters return pointers owned by the member slots, good until OnDisable resets them.
engine::Material* AdaptiveContrastEffect::GetLuminanceMaterial() { return EnsureMaterial(LuminanceMaterial, LuminanceShader); }
engine::Material* AdaptiveContrastEffect::GetReduceMaterial() { return EnsureMaterial(ReduceMaterial, ReduceShader); }
engine::Material* AdaptiveContrastEffect::GetAdaptMaterial() { return EnsureMaterial(AdaptMaterial, AdaptShader); }
engine::Material* AdaptiveContrastEffect::GetApplyMaterial() { return EnsureMaterial(ApplyMaterial, ApplyShader); }

void AdaptiveContrastEffect::Start() {
    if (!engine::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        return;
    }
    for (const auto* shader : {&AdaptShader, &ApplyShader, &LuminanceShader, &ReduceShader})
        if (!image_effects::ShaderUsable(*shader)) {
            SetEnabled(false);
            return;
        }
}

void AdaptiveContrastEffect::OnEnable() { EnsureAdaptedTextures(); }

// Fills only the empty slots, so calling it again on every update keeps the remembered brightness.
void AdaptiveContrastEffect::EnsureAdaptedTextures() {
    for (auto& texture : AdaptedTextures)
        if (!texture) {
            texture = RenderTexture::Create(1, 1, 0);
            texture->hideFlags = image_effects::kHiddenNotSavedNotEditable;
        }
}

void AdaptiveContrastEffect::OnDisable() {
    for (auto& texture : AdaptedTextures) texture.reset();
    LuminanceMaterial.reset();
    ReduceMaterial.reset();
    AdaptMaterial.reset();
    ApplyMaterial.reset();
}

void AdaptiveContrastEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    RenderTexture* b = image_effects::Temporary(source->width(), source->height());
    Graphics::Blit(source, b, GetLuminanceMaterial(), -1);
    // Each side halves on its own and stops at 1, hence the max: 5 x 3 goes to 2 x 1, then 1 x 1.
    // A 1920 x 1080 frame takes ten steps. Only one temporary is held between steps, and the last
    // is released after the final draw.
    while (b->width() > 1 || b->height() > 1) {
        RenderTexture* n = image_effects::Temporary(std::max(b->width() / 2, 1), std::max(b->height() / 2, 1));
        Graphics::Blit(b, n, GetReduceMaterial(), -1);
        RenderTexture::ReleaseTemporary(b);
        b = n;
    }
    UpdateAdaptation(b);
    engine::Material* apply = GetApplyMaterial();
    if (apply) apply->SetTexture(props::AdaptedTexture, AdaptedTextures[static_cast<size_t>(CurrentIndex)]);
    Graphics::Blit(source, destination, apply, -1);
    RenderTexture::ReleaseTemporary(b);
}

float AdaptiveContrastEffect::AdaptationRate(float frameTime) const {
    // A speed above 1 would raise a negative base to a fractional power.
    const float speed = std::clamp(AdaptSpeed, 0.0f, 1.0f);
    // The exponent counts thirtieths of a second. With a speed of 0.02, a frame of 1/30 s gives
    // 0.02 and one of 1/60 s gives 1 - 0.98^0.5, about 0.01005. Shorter frames meet the 0.01
    // floor, which also stands in for a NaN.
    const float rate = 1.0f - std::pow(1.0f - speed, 30.0f * frameTime);
    return std::isnan(rate) ? 0.01f : std::clamp(rate, 0.01f, 1.0f);
}

void AdaptiveContrastEffect::UpdateAdaptation(RenderTexture* brightness) {
    // The old state is read while the new one is written, and a texture can't be sampled while it
    // is the render target, so the two indices must differ.
    const int previous = CurrentIndex;
    CurrentIndex = (CurrentIndex + 1) % 2;
    EnsureAdaptedTextures();
    engine::Material* adapt = GetAdaptMaterial();
    if (adapt) {
        adapt->SetTexture(props::BrightnessTexture, brightness);
        adapt->SetVector(props::AdaptParams, {AdaptationRate(engine::Time::deltaTime()), LowerLimit, UpperLimit, 0});
    }
    RenderTexture* current = AdaptedTextures[static_cast<size_t>(CurrentIndex)].get();
    Graphics::SetRenderTarget(current);
    // This texture still holds the state from two frames ago, so it is cleared before the draw.
    engine::GL::Clear(false, true, {0, 0, 0, 1});
    Graphics::Blit(AdaptedTextures[static_cast<size_t>(previous)].get(), current, adapt, -1);
}
