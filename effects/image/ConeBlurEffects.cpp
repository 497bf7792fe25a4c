/*
 * Blurs a small copy of the frame by repeated four-tap draws, either to show it or to lay it over
 * the frame as a glow. In both effects OnRenderImage shrinks the source to a quarter of each side,
 * then passes it from one temporary to the next through ConePass, each pass sampling farther out.
 * ConeBlurEffect works through one static material common to its instances, whereas each
 * SoftGlowEffect owns three materials. Prepare runs the cone blur's draws ahead of time on small
 * images.
 */
#include "effects/image/ConeBlurEffects.h"

#include <algorithm>

#include "effects/image/CameraEffectBase.h"
#include "platform/engine/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/backend/Device.h"

using engine::Graphics;
using engine::RenderTexture;
using image_effects::EnsureMaterial;
using image_effects::ShaderUsable;
using image_effects::Temporary;

// Because the first shader to fill this slot stays in use until a reset, cone blurs enabled
// together are expected to carry the same BlurShader.
std::shared_ptr<engine::Material> ConeBlurEffect::SharedMaterial;

// The one shared material is only not saved with the scene; the others of the family are hidden too.
engine::Material* ConeBlurEffect::GetMaterial() {
    return EnsureMaterial(SharedMaterial, BlurShader, image_effects::kNotSavedWithScene);
}

// Disabling any cone blur ends the shared material for all of them.
void ConeBlurEffect::OnDisable() { SharedMaterial.reset(); }

void ConeBlurEffect::Start() {
    if (!engine::SystemInfo::supportsImageEffects() || !BlurShader) {
        SetEnabled(false);
        return;
    }
    engine::Material* m = GetMaterial();
    if (!m || !ShaderUsable(m->shader())) SetEnabled(false);
}

void ConeBlurEffect::ConePass(RenderTexture* source, RenderTexture* destination, int iteration) {
    // The taps sit on the corners of a square that grows with each pass. With a Spread of 0.6 the
    // offsets are 0.5, 1.1 and 1.7, so a few cheap passes cover a wide area without sampling the
    // same ring again.
    const float o = 0.5f + static_cast<float>(iteration) * Spread;
    Graphics::BlitMultiTap(source, destination, GetMaterial(), {{-o, -o}, {-o, o}, {o, o}, {o, -o}});
}

void ConeBlurEffect::QuarterDownsample(RenderTexture* source, RenderTexture* destination) {
    const float o = 1.0f;
    Graphics::BlitMultiTap(source, destination, GetMaterial(), {{-o, -o}, {-o, o}, {o, o}, {o, -o}});
}

void ConeBlurEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    const int w = source->width() / 4;
    const int h = source->height() / 4;
    RenderTexture* buffer = Temporary(w, h);
    QuarterDownsample(source, buffer);
    // One buffer is held at the head of every round: the pass reads it, it goes back to the pool,
    // and the freshly drawn one takes its place. With zero iterations the shrunken copy is shown
    // as it is.
    for (int i = 0; i < Iterations; ++i) {
        RenderTexture* next = Temporary(w, h);
        ConePass(buffer, next, i);
        RenderTexture::ReleaseTemporary(buffer);
        buffer = next;
    }
    Graphics::Blit(buffer, destination);
    RenderTexture::ReleaseTemporary(buffer);
}

void ConeBlurEffect::Prepare() {
    if (!render::CurrentDevice() || !BlurShader || !engine::SystemInfo::supportsImageEffects()) return;
    // The material made here goes again when the blur is off: an off blur holds none.
    const bool madeHere = !SharedMaterial;
    engine::Material* m = GetMaterial();
    if (!m || !ShaderUsable(m->shader())) {
        if (madeHere && !enabled()) SharedMaterial.reset();
        return;
    }
    // Sizes that are not powers of two, as the screen's are: the rasteriser keys its variants on that too.
    RenderTexture* source = RenderTexture::GetTemporary(20, 12, 24);
    RenderTexture* destination = RenderTexture::GetTemporary(20, 12, 24);
    // A single round already goes through the shrink, the cone pass and the final copy, so more
    // would add only time. The configured count is put back straight after.
    const int iterations = Iterations;
    Iterations = 1;
    OnRenderImage(source, destination);
    Iterations = iterations;
    RenderTexture::ReleaseTemporary(source);
    RenderTexture::ReleaseTemporary(destination);
    // The draws may leave one of the images just released as the active target, so the target is
    // reset.
    RenderTexture::SetActive(nullptr);
    if (madeHere && !enabled()) SharedMaterial.reset();
}

engine::Material* SoftGlowEffect::GetCompositeMaterial() { return EnsureMaterial(CompositeMaterial, CompositeShader); }
engine::Material* SoftGlowEffect::GetBlurMaterial() { return EnsureMaterial(BlurMaterial, BlurShader); }
engine::Material* SoftGlowEffect::GetDownsampleMaterial() { return EnsureMaterial(DownsampleMaterial, DownsampleShader); }

void SoftGlowEffect::OnDisable() {
    CompositeMaterial.reset();
    BlurMaterial.reset();
    DownsampleMaterial.reset();
}

void SoftGlowEffect::Start() {
    if (!engine::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        return;
    }
    // Checked apart from the other shaders so that its absence leaves a message in the log.
    if (!DownsampleShader) {
        engine::Debug::Log("SoftGlowEffect: no downsample shader; the glow is off");
        SetEnabled(false);
        return;
    }
    // Every getter runs, so the three materials exist after this check.
    for (engine::Material* m : {GetBlurMaterial(), GetCompositeMaterial(), GetDownsampleMaterial()})
        if (!m || !ShaderUsable(m->shader())) SetEnabled(false);
}

void SoftGlowEffect::ConePass(RenderTexture* source, RenderTexture* destination, int iteration) {
    const float o = 0.5f + static_cast<float>(iteration) * Spread;
    Graphics::BlitMultiTap(source, destination, GetBlurMaterial(), {{o, o}, {-o, o}, {o, -o}, {-o, -o}});
}

void SoftGlowEffect::QuarterDownsample(RenderTexture* source, RenderTexture* destination) {
    engine::Material* m = GetDownsampleMaterial();
    // Only the alpha is divided: a Tint alpha of 1 reaches the material as 0.25, while the colour
    // channels pass unchanged.
    if (m) m->SetColor({Tint.r, Tint.g, Tint.b, Tint.a / 4.0f});
    Graphics::Blit(source, destination, m, -1);
}

void SoftGlowEffect::CompositeGlow(RenderTexture* glow, RenderTexture* destination) {
    engine::Material* m = GetCompositeMaterial();
    // Intensity acts here only up to 1; OnRenderImage puts the part above 1 into the blur
    // material's alpha.
    if (m) m->SetColor({1, 1, 1, std::clamp(Intensity, 0.0f, 1.0f)});
    Graphics::Blit(glow, destination, m, -1);
}

void SoftGlowEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    // The limits are written back to the public fields, so values out of range do not survive the
    // first frame.
    Intensity = std::clamp(Intensity, 0.0f, 10.0f);
    Iterations = std::clamp(Iterations, 0, 30);
    Spread = std::clamp(Spread, 0.5f, 1.0f);
    const int w = source->width() / 4;
    const int h = source->height() / 4;
    RenderTexture* buffer = Temporary(w, h);
    QuarterDownsample(source, buffer);
    // Set before the loop because ConePass uses the material's colour as it finds it. An Intensity
    // of 0.4 gives 0.25 here and 0.4 in the composite; 1.5 gives 0.25 + 0.125 = 0.375 and 1. From
    // 5 upwards the value stays at 1.25.
    if (engine::Material* blur = GetBlurMaterial())
        blur->SetColor({1, 1, 1, 0.25f + std::clamp((Intensity - 1.0f) / 4.0f, 0.0f, 1.0f)});
    for (int i = 0; i < Iterations; ++i) {
        RenderTexture* next = Temporary(w, h);
        ConePass(buffer, next, i);
        RenderTexture::ReleaseTemporary(buffer);
        buffer = next;
    }
    // The plain frame has to go down first, since this copy would overwrite a glow drawn before
    // it.
    Graphics::Blit(source, destination);
    CompositeGlow(buffer, destination);
    RenderTexture::ReleaseTemporary(buffer);
}
