/*
 * Lays moving grain and scratches over the frame from two pattern textures. Start rules out
 * devices and shaders that can't do it, and falls back to the mono shader when only the colour one
 * is unsupported. For each frame OnRenderImage limits the settings, picks random offsets and
 * strengths, and passes them to the material chosen by GetMaterial. Grain moves every frame, while
 * a scratch keeps its base position until its timer runs out.
 */
#include "effects/image/FilmGrainEffect.h"

#include <algorithm>

#include "effects/image/CameraEffectBase.h"
#include "effects/image/ImageEffectShaders.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"

using engine::Random;
namespace props = image_effects::props;

void FilmGrainEffect::Start() {
    if (!engine::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        return;
    }
    if (!MonoShader || !ColorShader) {
        engine::Debug::Log("FilmGrainEffect: a grain shader is missing; the grain is off");
        SetEnabled(false);
        return;
    }
    if (!MonoShader->isSupported()) {
        SetEnabled(false);
        return;
    }
    // The effect stays on in this case; GetMaterial then ignores the Monochrome setting and gives
    // the mono material.
    if (!ColorShader->isSupported()) ColorUnsupported = true;
}

// Both materials are made on first use, whichever is wanted, so switching Monochrome while running
// needs no new material. The colour one is skipped if its shader is unsupported.
engine::Material* FilmGrainEffect::GetMaterial() {
    image_effects::EnsureMaterial(MonoMaterial, MonoShader);
    if (!ColorUnsupported) image_effects::EnsureMaterial(ColorMaterial, ColorShader);
    return ColorUnsupported || Monochrome ? MonoMaterial.get() : ColorMaterial.get();
}

void FilmGrainEffect::OnDisable() {
    MonoMaterial.reset();
    ColorMaterial.reset();
}

// Besides bounding the look, this keeps two divisors away from zero: ScratchRate at 1 or more and
// GrainPixelSize at 0.1 or more. It must therefore run before the rest of OnRenderImage.
void FilmGrainEffect::ClampSettings() {
    GrainStrengthLow = std::clamp(GrainStrengthLow, 0.0f, 5.0f);
    GrainStrengthHigh = std::clamp(GrainStrengthHigh, 0.0f, 5.0f);
    ScratchStrengthLow = std::clamp(ScratchStrengthLow, 0.0f, 5.0f);
    ScratchStrengthHigh = std::clamp(ScratchStrengthHigh, 0.0f, 5.0f);
    ScratchRate = std::clamp(ScratchRate, 1.0f, 30.0f);
    ScratchWobble = std::clamp(ScratchWobble, 0.0f, 1.0f);
    GrainPixelSize = std::clamp(GrainPixelSize, 0.1f, 50.0f);
}

void FilmGrainEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    ClampSettings();
    // Both patterns are needed to scale the layers to the screen; without one the frame shows as it is.
    if (!GrainTexture || !ScratchTexture) {
        // The flag limits the message to one per component instead of one per frame.
        if (!warnedMissingTexture_) engine::Debug::LogWarning("FilmGrainEffect: no grain or scratch texture");
        warnedMissingTexture_ = true;
        engine::Graphics::Blit(source, destination);
        return;
    }
    if (ScratchTimeLeft <= 0.0f) {
        // A higher rate means shorter stays: at a rate of 10, a random value of 0.5 holds the
        // scratch for 0.5 * 2 / 10 = 0.1 seconds.
        ScratchTimeLeft = Random::value() * 2.0f / ScratchRate;
        ScratchX = Random::value();
        ScratchY = Random::value();
    }
    // Counting down after the test lets a newly placed scratch show for at least this frame, even
    // if its random stay is zero.
    ScratchTimeLeft -= engine::Time::deltaTime();
    engine::Material* m = GetMaterial();
    const float s = 1.0f / GrainPixelSize;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float gx = Random::value();
    const float gy = Random::value();
    // The last two numbers say how often the pattern fits across the screen: 1920 pixels over a
    // 128-wide texture is 15, and a GrainPixelSize of 2 halves that to 7.5, making each grain
    // twice as large.
    const engine::Vector4 grain{gx, gy, w / static_cast<float>(GrainTexture->width()) * s,
                                h / static_cast<float>(GrainTexture->height()) * s};
    // The wobble is added to a copy for this frame, so the jitter does not build up in the stored
    // position. Scratches ignore GrainPixelSize.
    const float sx = ScratchX + Random::value() * ScratchWobble;
    const float sy = ScratchY + Random::value() * ScratchWobble;
    const engine::Vector4 scratch{sx, sy, w / static_cast<float>(ScratchTexture->width()),
                                  h / static_cast<float>(ScratchTexture->height())};
    // A new strength between the low and high settings is drawn each frame, which makes both
    // layers flicker; equal settings hold it steady.
    const float grainStrength = Random::Between(GrainStrengthLow, GrainStrengthHigh);
    const float scratchStrength = Random::Between(ScratchStrengthLow, ScratchStrengthHigh);
    if (m) {
        m->SetTexture(props::GrainTexture, GrainTexture);
        m->SetTexture(props::ScratchTexture, ScratchTexture);
        m->SetVector(props::GrainOffsetScale, grain);
        m->SetVector(props::ScratchOffsetScale, scratch);
        m->SetVector(props::Strength, {grainStrength, scratchStrength, 0, 0});
    }
    engine::Graphics::Blit(source, destination, m, -1);
}
