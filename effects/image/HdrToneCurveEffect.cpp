/*
 * Tone-maps the frame with one multi-pass material, in which the pass order of the registered
 * shader must agree with the pass constants and with FinalPass. Modes 0 to 4 finish in a single
 * blit, fed by an exposure or by a curve baked afresh for each frame. Other modes first shrink a
 * square copy of the frame to one texel and blend that into AdaptationTexture, which persists
 * between frames; modes 5 and 6 then map the source by it. OnDisable drops that state, so
 * adaptation starts anew afterwards.
 */
#include "effects/image/HdrToneCurveEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/screen/EffectShaders.h"
#include "platform/engine/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture2D.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {

// These are positions in the list built by AssignBuiltInShaders; moving an entry there means
// changing these and FinalPass too.
constexpr int kFirstReduction = 1;
constexpr int kAdaptUpdate = 2;
constexpr int kAdaptFirst = 3;
constexpr int kReduceStep = 9;

// Programs by pass number: 0, 4..8 and 10 map the frame, 1 and 9 reduce luminance, 2 and 3 adapt.
// The exposure mappings hold their input below the largest half float: an infinite exposure would give
// infinity over infinity, a NaN that shows black.
constexpr const char* kAdaptiveMap = R"(
uniform sampler2D _AdaptedLum;
uniform vec4 _AdaptiveParams;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float avg = max(texture(_AdaptedLum, vec2(0.5)).r, 0.001);
    float l = Luminance(c.rgb) * _AdaptiveParams.x / avg;
    float mapped = l * (1.0 + l / _AdaptiveParams.w) / (1.0 + l);
    fragColor = vec4(c.rgb * (mapped / max(Luminance(c.rgb), 0.0001)), c.a);
}
)";
// Takes the geometric mean of four taps, so a few extreme texels sway the result less than in a
// plain mean. Luminances 1, 1, 1 and 0 give about 0.1, not 0.75. The 0.0001 keeps the logarithm of
// black finite.
constexpr const char* kReduceFirst = R"(
void main() {
    vec2 d = _MainTex_TexelSize.xy * 0.5;
    float s = 0.0;
    s += log(0.0001 + Luminance(texture(_MainTex, v_uv + vec2(-d.x, -d.y)).rgb));
    s += log(0.0001 + Luminance(texture(_MainTex, v_uv + vec2(d.x, -d.y)).rgb));
    s += log(0.0001 + Luminance(texture(_MainTex, v_uv + vec2(-d.x, d.y)).rgb));
    s += log(0.0001 + Luminance(texture(_MainTex, v_uv + vec2(d.x, d.y)).rgb));
    float l = exp(s * 0.25);
    fragColor = vec4(l, l, l, 1.0);
}
)";
// The alpha is the share of the new measurement: this pass is registered with alpha blending, so
// the old value in the target keeps the rest. Speed 1.5 gives 0.01875, just under 2 percent per
// drawn frame.
constexpr const char* kAdaptUpdateProgram = R"(
uniform float _AdaptionSpeed;
void main() { fragColor = vec4(texture(_MainTex, vec2(0.5)).rgb, clamp(0.0125 * _AdaptionSpeed, 0.0, 1.0)); }
)";
// A newly created target holds no earlier measurement to mix with, so the first one is written
// whole.
constexpr const char* kAdaptFirstProgram = R"(
void main() { fragColor = vec4(texture(_MainTex, vec2(0.5)).rgb, 1.0); }
)";
// Scales all three channels by one factor, which keeps their ratios. Luminance beyond the curve's
// range reads the last column.
constexpr const char* kCurveMap = R"(
uniform sampler2D _CurveTex;
uniform float _RangeScale;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float l = Luminance(c.rgb);
    float mapped = texture(_CurveTex, vec2(clamp(l * _RangeScale, 0.0, 1.0), 0.5)).r;
    fragColor = vec4(c.rgb * (mapped / max(l, 0.0001)), c.a);
}
)";
constexpr const char* kExposureB = R"(
uniform float _Exposure;
void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(1.0 - exp2(-c.rgb * _Exposure), c.a); }
)";
constexpr const char* kExposureA = R"(
uniform float _Exposure;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 x = min(c.rgb * _Exposure, vec3(65504.0));
    fragColor = vec4(x / (1.0 + x), c.a);
}
)";
// A filmic curve.
constexpr const char* kExposureD = R"(
uniform float _Exposure;
vec3 curve(vec3 x) { return ((x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06)) - 0.0667; }
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(clamp(curve(min(c.rgb * _Exposure * 2.0, vec3(65504.0))) / curve(vec3(11.2)), 0.0, 1.0), c.a);
}
)";
// The subtraction can take dark channels below zero, so the lower clamp holds them at black.
constexpr const char* kExposureC = R"(
uniform float _Exposure;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 x = clamp(c.rgb * _Exposure - 0.004, 0.0, 65504.0);
    fragColor = vec4(clamp((x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06), 0.0, 1.0), c.a);
}
)";
constexpr const char* kReduceStepProgram = R"(
void main() {
    vec2 d = _MainTex_TexelSize.xy * 0.5;
    fragColor = 0.25 * (texture(_MainTex, v_uv + vec2(-d.x, -d.y)) + texture(_MainTex, v_uv + vec2(d.x, -d.y)) +
                        texture(_MainTex, v_uv + vec2(-d.x, d.y)) + texture(_MainTex, v_uv + vec2(d.x, d.y)));
}
)";

}  // namespace

// Pass numbers don't follow mode order: mode 3, for instance, ends in pass 8, which holds
// kExposureC.
int HdrToneCurveEffect::FinalPass(int mode) {
    switch (mode) {
        case 0: return 6;
        case 1: return 4;
        case 2: return 5;
        case 3: return 8;
        case 4: return 7;
        case 5: return 0;
        case 6: return 10;
    }
    return -1;
}

void HdrToneCurveEffect::AssignBuiltInShaders() {
    ToneShader = effect_shaders::Get("Hidden/Screen/ToneCurve", [] {
        using effect_shaders::Pass;
        return std::vector<render::ShaderPass>{
            Pass(kAdaptiveMap),  Pass(kReduceFirst),
            Pass(kAdaptUpdateProgram, render::BlendMode::Alpha), Pass(kAdaptFirstProgram),
            Pass(kCurveMap),     Pass(kExposureB),
            Pass(kExposureA),    Pass(kExposureD),
            Pass(kExposureC),    Pass(kReduceStepProgram),
            Pass(kAdaptiveMap)};
    });
}

bool HdrToneCurveEffect::ValidateResources() {
    VerifySupportHalfFloat(false, true);
    toneMaterial_ = PrepareMaterial(ToneShader, toneMaterial_);
    if (!CurveTexture && Mode == static_cast<int>(ToneCurveMode::UserCurve)) {
        CurveTexture = engine::Texture2D::Create(256, 1, engine::TextureFormat::ARGB32, false);
        CurveTexture->SetFilterMode(engine::FilterMode::Bilinear);
        // With repeat wrapping, bilinear reads at either end would mix the darkest and brightest
        // columns.
        CurveTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
    }
    if (!Supported) ReportDisabled();
    return Supported;
}

bool HdrToneCurveEffect::CreateAdaptationTexture() {
    // The result tells the caller whether the texture is new and so has nothing to blend with yet.
    if (AdaptationTexture) return false;
    AdaptiveFormat = engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::RGHalf)
                         ? engine::RenderTextureFormat::RGHalf
                         : engine::RenderTextureFormat::ARGBHalf;
    AdaptationTexture = RenderTexture::Create(1, 1, 0, AdaptiveFormat);
    return true;
}

void HdrToneCurveEffect::OnDisable() {
    AdaptationTexture.reset();
    toneMaterial_.reset();
    CurveTexture.reset();
}

// Bakes the curve over 0 to its last key's time and returns the factor that brings luminance into
// that span. The default curve ends at time 2, so the factor is 0.5 and luminance 1 reads the
// middle of the texture. A last key at time 0 gives 0, avoiding a division by zero.
float HdrToneCurveEffect::UpdateCurveTexture() {
    float range = 1.0f;
    if (RemapCurve.length() == 0) RemapCurve = engine::AnimationCurve({{0, 0, 0, 0}, {2, 1, 0, 0}});
    if (RemapCurve.length() > 0) range = RemapCurve.keys().back().time;
    if (CurveTexture) {
        // The float step visits every column 0..255 once.
        for (float t = 0.0f; t <= 1.0f; t += 0.003921569f) {
            const float c = RemapCurve.Evaluate(t * range);
            CurveTexture->SetPixel(static_cast<int>(std::floor(t * 255.0f)), 0, {c, c, c, 1});
        }
        CurveTexture->Apply();
    }
    return range != 0.0f ? 1.0f / range : 0.0f;
}

void HdrToneCurveEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !toneMaterial_) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Material* m = toneMaterial_.get();
    // std::max would return a NaN given as its first argument, hence the separate test. The
    // corrected value is stored back in the field.
    Exposure = std::isnan(Exposure) ? 0.001f : std::max(Exposure, 0.001f);
    if (Mode >= 0 && Mode <= 4) {
        if (Mode == static_cast<int>(ToneCurveMode::UserCurve)) {
            m->SetFloat(tone_curve::RangeScale, UpdateCurveTexture());
            m->SetTexture(tone_curve::CurveTexture, CurveTexture);
        } else {
            // The mode 4 program doubles its exposure, so halving it here cancels out: 1.5 is sent
            // as 0.75 and applied as 1.5.
            m->SetFloat(tone_curve::Exposure, Mode == 4 ? 0.5f * Exposure : Exposure);
        }
        Graphics::Blit(source, destination, m, FinalPass(Mode));
        return;
    }

    // Must precede the temporaries below, since creating the texture also picks the AdaptiveFormat
    // they share.
    const bool fresh = CreateAdaptationTexture();
    // Below 2 there would be no level to adapt from.
    const int size = std::max(AdaptiveTextureSize, 2);
    RenderTexture* q = RenderTexture::GetTemporary(size, size, 0, AdaptiveFormat);
    Graphics::Blit(source, q);
    // Rounding down makes the last level exactly one texel wide: 256 gives 8 levels, 128 down to
    // 1, and 100 gives 6, namely 50, 25, 12, 6, 3, 1.
    const int n = static_cast<int>(std::log2(static_cast<double>(q->width())));
    std::vector<RenderTexture*> levels;
    for (int i = 0; i < n; ++i) {
        const int side = std::max(q->width() >> (i + 1), 1);
        levels.push_back(RenderTexture::GetTemporary(side, side, 0, AdaptiveFormat));
    }
    Graphics::Blit(q, levels[0], m, kFirstReduction);
    if (Mode == 5 || Mode == 6)
        for (int i = 0; i + 1 < n; ++i) {
            if (Mode == 6)
                Graphics::Blit(levels[static_cast<size_t>(i)], levels[static_cast<size_t>(i) + 1], m, kReduceStep);
            else
                Graphics::Blit(levels[static_cast<size_t>(i)], levels[static_cast<size_t>(i) + 1]);
        }
    AdaptationSpeed = std::isnan(AdaptationSpeed) ? 0.001f : std::max(AdaptationSpeed, 0.001f);
    m->SetFloat(tone_curve::AdaptionSpeed, AdaptationSpeed);
    // The update pass blends over last frame's value, so the old contents are needed here.
    AdaptationTexture->MarkRestoreExpected();
    Graphics::Blit(levels.back(), AdaptationTexture.get(), m, fresh ? kAdaptFirst : kAdaptUpdate);
    MiddleGrey = std::isnan(MiddleGrey) ? 0.001f : std::max(MiddleGrey, 0.001f);
    // The square of White sets the scaled luminance that maps to exactly 1: with White 2, an input
    // of 2 gives 2 * (1 + 2/4) / 3 = 1.
    m->SetVector(tone_curve::AdaptiveParams, {MiddleGrey, MiddleGrey, MiddleGrey, White * White});
    m->SetTexture(tone_curve::AdaptedLuminance, AdaptationTexture);
    if (Mode == 5 || Mode == 6) {
        Graphics::Blit(source, destination, m, FinalPass(Mode));
    } else {
        engine::Debug::LogError("HdrToneCurveEffect: unknown mode " + std::to_string(Mode) + "; the frame is left as it is");
        Graphics::Blit(source, destination);
    }
    for (RenderTexture* level : levels) RenderTexture::ReleaseTemporary(level);
    RenderTexture::ReleaseTemporary(q);
}
