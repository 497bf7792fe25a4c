/*
 * Builds the bloom on three quarter-size textures that are reused in turn. The first takes the
 * shrunken frame, then the blurred bloom, and finally the flares on top, while the other two trade
 * places as source and target. The discard hints follow that rotation, so changing the order of
 * blits means checking which texture still holds pixels a later step reads. ValidateResources has
 * to supply the seven materials before OnRenderImage does more than copy the frame.
 */
#include "effects/screen/BloomLensEffect.h"

#include <algorithm>

#include "effects/common/EffectMath.h"
#include "effects/screen/BloomShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;
using effect_math::Scaled;
using engine::RenderTextureFormat;

namespace {
// 1 / (1 - t) for the threshold forms; a threshold of 1 or more would divide by zero or flip the sign.
float ThresholdScale(float t) { return 1.0f / std::max(1.0f - t, 1e-4f); }
}  // namespace

void BloomLensEffect::AssignBuiltInShaders() {
    BlendShader = bloom_shaders::LensBlend();
    FlareShader = bloom_shaders::LensGhosts();
    VignetteShader = bloom_shaders::LensVignette();
    BlurShader = bloom_shaders::LensBlur();
    AddShader = bloom_shaders::LensAdd();
    StreakShader = bloom_shaders::LensStreaks();
    BrightPassShader = bloom_shaders::LensBrightPass();
}

bool BloomLensEffect::ValidateResources() {
    VerifySupport(false);
    blend_ = PrepareMaterial(BlendShader, blend_);
    flare_ = PrepareMaterial(FlareShader, flare_);
    vignette_ = PrepareMaterial(VignetteShader, vignette_);
    blur_ = PrepareMaterial(BlurShader, blur_);
    add_ = PrepareMaterial(AddShader, add_);
    streak_ = PrepareMaterial(StreakShader, streak_);
    bright_ = PrepareMaterial(BrightPassShader, bright_);
    if (!Supported) ReportDisabled();
    return Supported;
}

// Without HDR the remainder is stretched back to full range: at a threshold of 0.5 the scale is 2,
// so 0.75 gives 0.5 and 1.0 stays 1.0. HDR keeps a scale of 1. The alpha mask blends between
// ignoring alpha (0) and multiplying by it (1); at 0.5 a pixel with alpha 0 keeps half its
// brightness.
void BloomLensEffect::BrightPass(float t, float alphaMask, RenderTexture* from, RenderTexture* to) {
    bright_->SetVector("_Threshold", {t, UseHdr ? 1.0f : ThresholdScale(t), 0, 0});
    bright_->SetFloat("_AlphaMask", alphaMask);
    Graphics::Blit(from, to, bright_.get(), -1);
}

// A flare mask takes the place of the computed falloff, and `amount` is then ignored. `from` and
// `to` must be different textures, since both ways sample the one and write the other.
void BloomLensEffect::Vignette(float amount, RenderTexture* from, RenderTexture* to) {
    if (FlareMask) {
        blend_->SetTexture("_ColorBuffer", FlareMask);
        Graphics::Blit(from, to, blend_.get(), 3);
        return;
    }
    vignette_->SetFloat("_Intensity", amount);
    Graphics::Blit(from, to, vignette_.get(), -1);
}

// The ghosts are blended additively onto `to`; the intensity travels in the tints because the
// program has no uniform for it.
void BloomLensEffect::BlendGhosts(RenderTexture* from, RenderTexture* to) {
    flare_->SetVector("_TintA", Scaled(FlareColorA, FlareIntensity));
    flare_->SetVector("_TintB", Scaled(FlareColorB, FlareIntensity));
    flare_->SetVector("_TintC", Scaled(FlareColorC, FlareIntensity));
    flare_->SetVector("_TintD", Scaled(FlareColorD, FlareIntensity));
    Graphics::Blit(from, to, flare_.get(), -1);
}

void BloomLensEffect::AddInto(float amount, RenderTexture* from, RenderTexture* to) {
    add_->SetFloat("_Intensity", amount);
    Graphics::Blit(from, to, add_.get(), -1);
}

void BloomLensEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !blend_ || !flare_ || !vignette_ || !blur_ || !add_ || !streak_ || !bright_) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Camera* camera = OwnCamera();
    if (HdrMode == BloomLensHdrMode::Auto)
        UseHdr = source->format() == RenderTextureFormat::ARGBHalf && camera && camera->hdr();
    else
        UseHdr = HdrMode == BloomLensHdrMode::On;
    UseHdr = UseHdr && HalfFloatSupported;
    // The enum value is the pass number, 0 for screen and 1 for add; HDR takes the additive pass,
    // which does not clamp the bloom.
    const int compositePass = UseHdr ? 1 : static_cast<int>(BlendMode);
    const RenderTextureFormat format = UseHdr ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::Default;
    const int w = source->width(), h = source->height();
    const float aspect = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    const float unit = 1.0f / 512.0f;
    auto temporary = [&](int tw, int th) { return RenderTexture::GetTemporary(tw, th, 0, format); };

    RenderTexture* half = temporary(w / 2, h / 2);
    RenderTexture* q = temporary(w / 4, h / 4);
    RenderTexture* s = temporary(w / 4, h / 4);
    RenderTexture* t = temporary(w / 4, h / 4);
    // Pass 2 averages four texels, so halving twice lets each quarter-size texel draw on a block
    // of about 4 by 4 frame pixels and small highlights flicker less.
    Graphics::Blit(source, half, blend_.get(), 2);
    Graphics::Blit(half, q, blend_.get(), 2);
    RenderTexture::ReleaseTemporary(half);
    BrightPass(Threshold, AlphaMask, q, s);
    q->DiscardContents();

    // Zero rounds would leave `q` without a bloom, as the loop is what first writes the blurred
    // image there.
    if (BlurIterations < 1) BlurIterations = 1;
    for (int i = 0; i < BlurIterations; ++i) {
        // With BlurSpread 1.5 the first rounds use 1.5 and 2.25, in units of 1/512 of the frame
        // height.
        const float spread = (1.0f + i * 0.5f) * BlurSpread;
        blur_->SetVector("_Offsets", {0, spread * unit, 0, 0});
        // The first round reads the bright pass from `s`, later ones the previous result from `q`.
        // The vertical step always lands in `t` and the horizontal one in `q`, so `q` holds the
        // finished bloom after any number of rounds.
        RenderTexture* x = i == 0 ? s : q;
        Graphics::Blit(x, t, blur_.get(), -1);
        x->DiscardContents();
        blur_->SetVector("_Offsets", {spread / aspect * unit, 0, 0, 0});
        Graphics::Blit(t, q, blur_.get(), -1);
        // T's vertical step feeds the streaks below: no discard hint for it.
        if (!FlaresOn || FlareMode == BloomLensFlareMode::Ghosts) t->DiscardContents();
    }

    if (FlaresOn) {
        if (FlareMode == BloomLensFlareMode::Ghosts) {
            // An alpha mask of 0 makes this cut ignore alpha, unlike the main bright pass.
            BrightPass(FlareThreshold, 0, q, t);
            // The ghosts are added into Q below, so its bloom must stay: no discard hint here.
            Vignette(0.975f, t, s);
            t->DiscardContents();
            BlendGhosts(s, q);
            s->DiscardContents();
        } else {
            // The streaks start from the last round's vertical blur, which is not yet smeared
            // sideways. Here the cut is rescaled in HDR too: a threshold of 0.3 gives a factor of
            // about 1.43.
            streak_->SetVector("_Threshold", {FlareThreshold, ThresholdScale(FlareThreshold), 0, 0});
            streak_->SetVector("_TintColor", Scaled(FlareColorA, FlareColorA.a * FlareIntensity));
            Graphics::Blit(t, s, streak_.get(), 2);
            t->DiscardContents();
            Graphics::Blit(s, t, streak_.get(), 3);
            s->DiscardContents();
            // The streaks run horizontally. Their step comes from BlurSpread and the stretches
            // multiply it by 1, 2 and 4 times StreakWidth: with 1.5 and 3.5 on a 16:9 frame they
            // reach about 0.04 uv to each side in total.
            streak_->SetVector("_Offsets", {BlurSpread / aspect * unit, 0, 0, 0});
            streak_->SetFloat("_StretchWidth", StreakWidth);
            Graphics::Blit(t, s, streak_.get(), 1);
            t->DiscardContents();
            streak_->SetFloat("_StretchWidth", StreakWidth * 2);
            Graphics::Blit(s, t, streak_.get(), 1);
            s->DiscardContents();
            streak_->SetFloat("_StretchWidth", StreakWidth * 4);
            Graphics::Blit(t, s, streak_.get(), 1);
            t->DiscardContents();
            // Two blits a round bring the streaks back to `s`, so the code below finds them there
            // even with zero rounds.
            for (int i = 0; i < StreakBlurIterations; ++i) {
                blur_->SetVector("_Offsets", {StreakWidth * 2 / aspect * unit, 0, 0, 0});
                Graphics::Blit(s, t, blur_.get(), -1);
                s->DiscardContents();
                Graphics::Blit(t, s, blur_.get(), -1);
                t->DiscardContents();
            }
            if (FlareMode == BloomLensFlareMode::Streaks) {
                AddInto(1, s, q);
                s->DiscardContents();
            } else {
                Vignette(1, s, t);
                s->DiscardContents();
                BlendGhosts(t, s);
                t->DiscardContents();
                AddInto(1, s, q);
                s->DiscardContents();
            }
        }
    }

    // Vignette may have bound the flare mask as `_ColorBuffer` on this material, so the frame has
    // to be bound after the flares.
    blend_->SetFloat("_Intensity", Intensity);
    blend_->SetTexture("_ColorBuffer", source);
    Graphics::Blit(q, destination, blend_.get(), compositePass);
    RenderTexture::ReleaseTemporary(q);
    RenderTexture::ReleaseTemporary(s);
    RenderTexture::ReleaseTemporary(t);
}
