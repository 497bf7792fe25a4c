/*
 * Makes the glow in one run of OnRenderImage: shrink the frame to quarter size, keep what exceeds
 * a threshold, blur it in widening rounds, optionally add flares, then composite over the source.
 * Two quarter-size textures carry the work between stages: one holds the bloom, the other gathers
 * the blur rounds in high quality and then serves as scratch space for the flares. The helpers set
 * uniforms on shared materials just before each blit, so a value stays until another step
 * overwrites it. ValidateResources must have built the four materials first; without them the
 * frame is copied through unchanged.
 */
#include "effects/screen/BloomFlareEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/common/EffectMath.h"
#include "effects/screen/BloomShaders.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;
using effect_math::Scaled;
using engine::RenderTextureFormat;

namespace {
// Clears colour but not depth, to opaque black, and leaves `target` set as the current render
// target.
void ClearToBlack(RenderTexture* target) {
    Graphics::SetRenderTarget(target);
    engine::GL::Clear(false, true, engine::Color(0, 0, 0, 1));
}
}  // namespace

void BloomFlareEffect::AssignBuiltInShaders() {
    FlareShader = bloom_shaders::Ghosts();
    BlendShader = bloom_shaders::Blend();
    BlurFlareShader = bloom_shaders::BlurAndStreaks();
    BrightPassShader = bloom_shaders::BrightPass();
}

bool BloomFlareEffect::ValidateResources() {
    VerifySupport(false);
    blend_ = PrepareMaterial(BlendShader, blend_);
    flare_ = PrepareMaterial(FlareShader, flare_);
    blur_ = PrepareMaterial(BlurFlareShader, blur_);
    bright_ = PrepareMaterial(BrightPassShader, bright_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void BloomFlareEffect::BrightPass(float threshold, RenderTexture* from, RenderTexture* to) {
    bright_->SetVector("_Threshold", {threshold, threshold, threshold, threshold});
    Graphics::Blit(from, to, bright_.get(), 0);
}

void BloomFlareEffect::BrightPass(engine::Color threshold, RenderTexture* from, RenderTexture* to) {
    bright_->SetVector("_Threshold", {threshold.r, threshold.g, threshold.b, threshold.a});
    Graphics::Blit(from, to, bright_.get(), 1);
}

// Pass 9 blends additively, so the pixels already in `to` are part of the result and must be kept.
void BloomFlareEffect::AddInto(float amount, RenderTexture* from, RenderTexture* to) {
    blend_->SetFloat("_Intensity", amount);
    to->MarkRestoreExpected();
    Graphics::Blit(from, to, blend_.get(), 9);
}

// The ghost program has no intensity uniform, so the strength is multiplied into its four tints.
void BloomFlareEffect::BlendGhosts(RenderTexture* from, RenderTexture* to) {
    flare_->SetVector("_TintA", Scaled(FlareColorA, FlareIntensity));
    flare_->SetVector("_TintB", Scaled(FlareColorB, FlareIntensity));
    flare_->SetVector("_TintC", Scaled(FlareColorC, FlareIntensity));
    flare_->SetVector("_TintD", Scaled(FlareColorD, FlareIntensity));
    to->MarkRestoreExpected();
    Graphics::Blit(from, to, flare_.get(), -1);
}

// A draw must not sample the texture it writes. Masking in place therefore draws the mask itself
// with a multiplying blend (pass 7) and needs no source, while separate textures are multiplied in
// the shader (pass 3). Without a mask this is a plain copy, or nothing when both arguments are the
// same texture.
void BloomFlareEffect::ApplyFlareMask(RenderTexture* from, RenderTexture* to) {
    if (FlareMask) {
        blend_->SetTexture("_ColorBuffer", FlareMask);
        to->MarkRestoreExpected();
        if (from == to)
            Graphics::Blit(nullptr, to, blend_.get(), 7);
        else
            Graphics::Blit(from, to, blend_.get(), 3);
        return;
    }
    if (from == to) return;
    ClearToBlack(to);
    Graphics::Blit(from, to);
}

void BloomFlareEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !blend_ || !flare_ || !blur_ || !bright_) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Camera* camera = OwnCamera();
    // Auto needs a half-float frame and a camera with HDR on. Even On gives way below if
    // half-float textures are not supported.
    if (HdrMode == BloomHdrMode::Auto)
        UseHdr = source->format() == RenderTextureFormat::ARGBHalf && camera && camera->hdr();
    else
        UseHdr = HdrMode == BloomHdrMode::On;
    UseHdr = UseHdr && HalfFloatSupported;

    // The BlendMode values double as pass numbers. HDR uses the additive pass whatever BlendMode
    // says, because the screen pass clamps the bloom to 1 and would cut off brighter values.
    const int compositePass = UseHdr ? 1 : static_cast<int>(BlendMode);
    const RenderTextureFormat format = UseHdr ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::Default;
    const int w = source->width(), h = source->height();
    const int w2 = w / 2, h2 = h / 2, w4 = w / 4, h4 = h / 4;
    const float aspect = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    // Blur steps are counted in 1/512 of the frame height, which keeps the glow the same relative
    // size at any resolution. A spread of 2.5 is 0.00488 uv vertically, about 5.3 pixels of 1080;
    // divided by a 16:9 aspect it is 0.00275 uv across, again about 5.3 pixels of 1920.
    const float unit = 1.0f / 512.0f;
    auto temporary = [&](int tw, int th) { return RenderTexture::GetTemporary(tw, th, 0, format); };

    RenderTexture* quarter = temporary(w4, h4);
    RenderTexture* half = temporary(w2, h2);
    if (Quality > BloomQuality::Low) {
        Graphics::Blit(source, half, blend_.get(), 2);
        RenderTexture* d = temporary(w4, h4);
        Graphics::Blit(half, d, blend_.get(), 2);
        Graphics::Blit(d, quarter, blend_.get(), 6);
        RenderTexture::ReleaseTemporary(d);
    } else {
        Graphics::Blit(source, half);
        Graphics::Blit(half, quarter, blend_.get(), 6);
    }
    RenderTexture::ReleaseTemporary(half);

    RenderTexture* bloom = temporary(w4, h4);
    // Colour and level multiply into one cut per channel: with Threshold 0.5, a ThresholdColor red
    // of 0.4 lets red through above 0.2.
    BrightPass(engine::Color(ThresholdColor.r * Threshold, ThresholdColor.g * Threshold, ThresholdColor.b * Threshold,
                             ThresholdColor.a * Threshold),
               quarter, bloom);

    // The clamped count is written back to the public field.
    BlurIterations = std::clamp(BlurIterations, 1, 10);
    for (int i = 0; i < BlurIterations; ++i) {
        const float spread = (1.0f + i * 0.25f) * BlurSpread;
        // Each step draws into a new temporary and releases its input afterwards, so `bloom` names
        // the newest result and is never both read and written by one blit.
        RenderTexture* t = temporary(w4, h4);
        blur_->SetVector("_Offsets", {0, spread * unit, 0, 0});
        Graphics::Blit(bloom, t, blur_.get(), 4);
        RenderTexture::ReleaseTemporary(bloom);
        bloom = t;
        t = temporary(w4, h4);
        blur_->SetVector("_Offsets", {spread / aspect * unit, 0, 0, 0});
        Graphics::Blit(bloom, t, blur_.get(), 4);
        RenderTexture::ReleaseTemporary(bloom);
        bloom = t;
        if (Quality > BloomQuality::Low) {
            // The first round replaces the shrunken frame still in `quarter`. Later rounds keep
            // the per-channel maximum, so the tight core of the early rounds survives inside the
            // wider halo.
            if (i == 0) {
                ClearToBlack(quarter);
                Graphics::Blit(bloom, quarter);
            } else {
                quarter->MarkRestoreExpected();
                Graphics::Blit(bloom, quarter, blend_.get(), 10);
            }
        }
    }
    // Until here `bloom` holds just the last, widest round; the filtered gathering of all rounds
    // replaces it, which frees `quarter` for the flares.
    if (Quality > BloomQuality::Low) {
        ClearToBlack(bloom);
        Graphics::Blit(quarter, bloom, blend_.get(), 6);
    }

    if (FlareIntensity > engine::Mathf::Epsilon) {
        RenderTexture* r = temporary(w4, h4);
        if (Flares == FlareMode::Ghosts) {
            BrightPass(FlareThreshold, bloom, r);
            if (Quality > BloomQuality::Low) {
                blur_->SetVector("_Offsets", {0, 1.5f / static_cast<float>(quarter->height()), 0, 0});
                ClearToBlack(quarter);
                Graphics::Blit(r, quarter, blur_.get(), 4);
                blur_->SetVector("_Offsets", {1.5f / static_cast<float>(quarter->width()), 0, 0, 0});
                ClearToBlack(r);
                Graphics::Blit(quarter, r, blur_.get(), 4);
            }
            ApplyFlareMask(r, r);
            BlendGhosts(r, bloom);
        } else {
            const float x = std::cos(FlareRotation), y = std::sin(FlareRotation);
            const float w1 = StreakWidth / aspect * unit;
            blur_->SetVector("_Offsets", {x, y, 0, 0});
            // The cut subtracts FlareThreshold from pixels that the bright pass below has already
            // reduced by it: at 0.3 a channel of 1.0 becomes 0.7, then 0.4.
            blur_->SetVector("_Threshold", {FlareThreshold, 1, 0, 0});
            blur_->SetVector("_TintColor", Scaled(FlareColorA, FlareColorA.a * FlareIntensity));
            blur_->SetFloat("_Saturation", FlareSaturation);
            // R comes fresh from the pool: give the streaks the frame's bright parts to start from.
            BrightPass(FlareThreshold, source, r);
            quarter->DiscardContents();
            Graphics::Blit(r, quarter, blur_.get(), 2);
            r->DiscardContents();
            Graphics::Blit(quarter, r, blur_.get(), 3);

            // The three stretches reach 1, 2 and 4 times StreakWidth steps, 7 in all. With width
            // 2.5, no rotation and a 16:9 frame, a step is 0.00275 uv, so a streak extends about
            // 0.048 uv to each side. StreakWidth counts twice, in the step and in the stretch, so
            // doubling it makes streaks four times as long.
            blur_->SetVector("_Offsets", {x * w1, y * w1, 0, 0});
            blur_->SetFloat("_StretchWidth", StreakWidth);
            quarter->DiscardContents();
            Graphics::Blit(r, quarter, blur_.get(), 1);
            blur_->SetFloat("_StretchWidth", StreakWidth * 2);
            r->DiscardContents();
            Graphics::Blit(quarter, r, blur_.get(), 1);
            blur_->SetFloat("_StretchWidth", StreakWidth * 4);
            quarter->DiscardContents();
            Graphics::Blit(r, quarter, blur_.get(), 1);

            // Each round goes to `r` and back, so the streaks end up in `quarter` for any count,
            // zero included.
            for (int i = 0; i < StreakBlurIterations; ++i) {
                const float w2s = StreakWidth * 2 / aspect * unit;
                blur_->SetVector("_Offsets", {x * w2s, y * w2s, 0, 0});
                r->DiscardContents();
                Graphics::Blit(quarter, r, blur_.get(), 4);
                quarter->DiscardContents();
                Graphics::Blit(r, quarter, blur_.get(), 4);
            }
            if (Flares == FlareMode::Streaks) {
                AddInto(1, quarter, bloom);
            } else {
                // The ghosts are made from a masked copy of the streaks and added over the streaks
                // themselves, so one add brings both into the bloom.
                ApplyFlareMask(quarter, r);
                BlendGhosts(r, quarter);
                AddInto(1, quarter, bloom);
            }
        }
        RenderTexture::ReleaseTemporary(r);
    }

    // Set after the flares on purpose: AddInto and ApplyFlareMask use the same two uniforms of
    // this material for their own values.
    blend_->SetFloat("_Intensity", Intensity);
    blend_->SetTexture("_ColorBuffer", source);
    if (Quality > BloomQuality::Low) {
        RenderTexture* t = temporary(w2, h2);
        Graphics::Blit(bloom, t);
        Graphics::Blit(t, destination, blend_.get(), compositePass);
        RenderTexture::ReleaseTemporary(t);
    } else {
        Graphics::Blit(bloom, destination, blend_.get(), compositePass);
    }
    RenderTexture::ReleaseTemporary(quarter);
    RenderTexture::ReleaseTemporary(bloom);
}
