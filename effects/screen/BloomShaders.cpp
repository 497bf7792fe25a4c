/*
 * Holds the GLSL fragment programs of both bloom effects and assembles them into shaders. Callers
 * pick a pass by its position in the list, so the order in each builder is a contract with the
 * blits in the effect classes. The blend mode given with a pass decides whether its output
 * replaces the target or is combined with it, which is why some programs look like bare copies.
 * Several sources are shared between the two effects, so an edit to one can change both.
 */
#include "effects/screen/BloomShaders.h"

#include "effects/screen/EffectShaders.h"

namespace bloom_shaders {

namespace {
using effect_shaders::CopyPass;
using effect_shaders::Pass;
using render::BlendMode;

// Screen blending never passes 1 for a frame within 0 to 1: 0.5 over 0.5 gives 1 - 0.5 * 0.5 =
// 0.75. The frame's alpha is kept.
const char* kScreenComposite = R"(uniform sampler2D _ColorBuffer;
uniform float _Intensity;
void main() {
    vec4 frame = texture(_ColorBuffer, v_uv);
    vec4 bloom = clamp(texture(_MainTex, v_uv) * _Intensity, 0.0, 1.0);
    fragColor = vec4(1.0 - (1.0 - frame.rgb) * (1.0 - bloom.rgb), frame.a);
}
)";
// Unclamped, so sums above 1 survive in a target that can store them.
const char* kAddComposite = R"(uniform sampler2D _ColorBuffer;
uniform float _Intensity;
void main() {
    vec4 frame = texture(_ColorBuffer, v_uv);
    fragColor = vec4(frame.rgb + texture(_MainTex, v_uv).rgb * _Intensity, frame.a);
}
)";
// When halving, a target pixel's centre falls on the corner shared by four source texels; offsets
// of half a texel move the taps onto their centres, giving an even average.
const char* kDownsample = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * 0.5;
    fragColor = 0.25 * (texture(_MainTex, v_uv + vec2(-t.x, -t.y)) + texture(_MainTex, v_uv + vec2(t.x, -t.y)) +
                        texture(_MainTex, v_uv + vec2(-t.x, t.y)) + texture(_MainTex, v_uv + vec2(t.x, t.y)));
}
)";
const char* kMaskMultiply = R"(uniform sampler2D _ColorBuffer;
void main() { fragColor = texture(_MainTex, v_uv) * texture(_ColorBuffer, v_uv); }
)";
// Outputs the mask alone; the multiplying blend of its pass does the product with the target.
// `_MainTex` is not read, so the blit can go without a source.
const char* kMaskInPlace = R"(uniform sampler2D _ColorBuffer;
void main() { fragColor = texture(_ColorBuffer, v_uv); }
)";
// The weights add up to 1 (0.4 + 4 * 0.15), so the filter softens without changing overall
// brightness.
const char* kFilter = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy;
    fragColor = 0.4 * texture(_MainTex, v_uv) +
                0.15 * (texture(_MainTex, v_uv + vec2(t.x, 0.0)) + texture(_MainTex, v_uv - vec2(t.x, 0.0)) +
                        texture(_MainTex, v_uv + vec2(0.0, t.y)) + texture(_MainTex, v_uv - vec2(0.0, t.y)));
}
)";
const char* kScaled = R"(uniform float _Intensity;
void main() { fragColor = texture(_MainTex, v_uv) * _Intensity; }
)";
const char* kPlain = "void main() { fragColor = texture(_MainTex, v_uv); }\n";

// Each ghost samples the image mirrored through the centre. A light at 0.6 shows up at 0.5 - 0.1 /
// scale: 0.3 for scale 0.5, 0.4 for 1.0 and 0.46 for 2.5. Small scales give large ghosts far from
// the centre; scales above 1 also sample outside the 0 to 1 range near the borders, where the
// texture's wrap mode decides the result.
const char* kGhosts = R"(uniform vec4 _TintA;
uniform vec4 _TintB;
uniform vec4 _TintC;
uniform vec4 _TintD;
vec4 Ghost(float scale) { return texture(_MainTex, (1.0 - v_uv - 0.5) * scale + 0.5); }
void main() {
    fragColor = Ghost(0.5) * _TintA + Ghost(1.0) * _TintB + Ghost(1.6) * _TintC + Ghost(2.5) * _TintD;
}
)";
// Seven taps along _Offsets (in uv), Gaussian weights.
const char* kAxisBlur = R"(uniform vec4 _Offsets;
void main() {
    vec2 o = _Offsets.xy;
    fragColor = 0.2347 * texture(_MainTex, v_uv) +
                0.2011 * (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) +
                0.1257 * (texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o)) +
                0.0558 * (texture(_MainTex, v_uv + 3.0 * o) + texture(_MainTex, v_uv - 3.0 * o));
}
)";
// Takes the maximum, not an average, so a bright point keeps its full strength while it spreads.
// The taps at one, two and three thirds of the reach are weighted 0.92, 0.83 and 0.75, which makes
// the streak fade outwards.
const char* kStretch = R"(uniform vec4 _Offsets;
uniform float _StretchWidth;
void main() {
    vec2 o = _Offsets.xy * _StretchWidth;
    vec4 c = texture(_MainTex, v_uv);
    for (int i = 1; i <= 3; ++i) {
        float k = float(i) / 3.0;
        c = max(c, texture(_MainTex, v_uv + o * k) * (1.0 - 0.25 * k));
        c = max(c, texture(_MainTex, v_uv - o * k) * (1.0 - 0.25 * k));
    }
    fragColor = c;
}
)";
// The cut comes before the saturation, so just the light above the threshold is mixed with its
// grey: 0 gives grey streaks, 1 keeps the colour and more than 1 exaggerates it.
const char* kCut = R"(uniform vec4 _Threshold;
uniform vec4 _TintColor;
uniform float _Saturation;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    c.rgb = max(c.rgb - _Threshold.x, 0.0) * _Threshold.y;
    float grey = Luminance(c.rgb);
    c.rgb = mix(vec3(grey), c.rgb, _Saturation);
    fragColor = c * _TintColor;
}
)";
const char* kCutUnsaturated = R"(uniform vec4 _Threshold;
uniform vec4 _TintColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    c.rgb = max(c.rgb - _Threshold.x, 0.0) * _Threshold.y;
    fragColor = c * _TintColor;
}
)";
const char* kBrightScalar = R"(uniform vec4 _Threshold;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(max(c.rgb - _Threshold.rgb, 0.0), c.a);
}
)";
// `_Threshold.x` is the cut and `_Threshold.y` the gain applied to what remains. Alpha dims the
// colour by the share in `_AlphaMask` but is itself written unchanged.
const char* kBrightLens = R"(uniform vec4 _Threshold;
uniform float _AlphaMask;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 bright = max(c.rgb - _Threshold.x, 0.0) * _Threshold.y;
    fragColor = vec4(bright * mix(1.0, c.a, _AlphaMask), c.a);
}
)";
// `d` runs from -1 to 1 across each axis, so its squared length is 1 at the middle of an edge and
// 2 in a corner. An intensity of 0.975 leaves 0.51 there and 0.025 in the corner.
const char* kVignette = R"(uniform float _Intensity;
void main() {
    vec2 d = (v_uv - 0.5) * 2.0;
    float fall = clamp(1.0 - dot(d, d) * 0.5 * _Intensity, 0.0, 1.0);
    fragColor = texture(_MainTex, v_uv) * fall;
}
)";
}  // namespace

// BloomFlareEffect asks for 0 or 1 (composite), 2 (downsample), 3 and 7 (mask), 6 (filter), 9
// (add) and 10 (maximum). The plain copies at 4, 5 and 8 keep these numbers in place; removing one
// would shift the passes after it.
std::shared_ptr<engine::Shader> Blend() {
    return effect_shaders::Get("Hidden/Screen/BloomBlend", [] {
        return std::vector<render::ShaderPass>{Pass(kScreenComposite), Pass(kAddComposite), Pass(kDownsample),
                                               Pass(kMaskMultiply),    CopyPass(),          CopyPass(),
                                               Pass(kFilter),          Pass(kMaskInPlace, BlendMode::Multiply),
                                               CopyPass(),             Pass(kScaled, BlendMode::Additive),
                                               Pass(kPlain, BlendMode::Maximum)};
    });
}

std::shared_ptr<engine::Shader> Ghosts() {
    return effect_shaders::Get("Hidden/Screen/BloomGhosts",
                               [] { return std::vector<render::ShaderPass>{Pass(kGhosts, BlendMode::Additive)}; });
}

// Used by number: 1 stretches, 2 cuts and tints, 3 filters and 4 blurs along an axis.
std::shared_ptr<engine::Shader> BlurAndStreaks() {
    return effect_shaders::Get("Hidden/Screen/BloomBlurStreaks", [] {
        return std::vector<render::ShaderPass>{CopyPass(), Pass(kStretch), Pass(kCut), Pass(kFilter), Pass(kAxisBlur)};
    });
}

// Both passes are the same program, as the threshold is a vector either way; two are needed
// because the scalar overload of BrightPass draws pass 0 and the colour one pass 1.
std::shared_ptr<engine::Shader> BrightPass() {
    return effect_shaders::Get("Hidden/Screen/BloomBrightPass", [] {
        return std::vector<render::ShaderPass>{Pass(kBrightScalar), Pass(kBrightScalar)};
    });
}

// Matches the first four passes of Blend, so composite, downsample and mask have the same numbers
// in both effects.
std::shared_ptr<engine::Shader> LensBlend() {
    return effect_shaders::Get("Hidden/Screen/LensBlend", [] {
        return std::vector<render::ShaderPass>{Pass(kScreenComposite), Pass(kAddComposite), Pass(kDownsample),
                                               Pass(kMaskMultiply)};
    });
}

std::shared_ptr<engine::Shader> LensBlur() {
    return effect_shaders::Get("Hidden/Screen/LensBlur",
                               [] { return std::vector<render::ShaderPass>{Pass(kAxisBlur)}; });
}

// Passes 1 to 3 line up with BlurAndStreaks, but the cut has no saturation and the axis blur is
// left to LensBlur.
std::shared_ptr<engine::Shader> LensStreaks() {
    return effect_shaders::Get("Hidden/Screen/LensStreaks", [] {
        return std::vector<render::ShaderPass>{CopyPass(), Pass(kStretch), Pass(kCutUnsaturated), Pass(kFilter)};
    });
}

std::shared_ptr<engine::Shader> LensBrightPass() {
    return effect_shaders::Get("Hidden/Screen/LensBrightPass",
                               [] { return std::vector<render::ShaderPass>{Pass(kBrightLens)}; });
}

// The additive blend makes this a sum with the target, scaled by `_Intensity`; drawn with a
// replacing blend it would wipe out the bloom beneath.
std::shared_ptr<engine::Shader> LensAdd() {
    return effect_shaders::Get("Hidden/Screen/LensAdd",
                               [] { return std::vector<render::ShaderPass>{Pass(kScaled, BlendMode::Additive)}; });
}

std::shared_ptr<engine::Shader> LensVignette() {
    return effect_shaders::Get("Hidden/Screen/LensVignette",
                               [] { return std::vector<render::ShaderPass>{Pass(kVignette)}; });
}

std::shared_ptr<engine::Shader> LensGhosts() {
    return effect_shaders::Get("Hidden/Screen/LensGhosts",
                               [] { return std::vector<render::ShaderPass>{Pass(kGhosts, BlendMode::Additive)}; });
}

}  // namespace bloom_shaders
