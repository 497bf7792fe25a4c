#include "effects/image/ImageEffectShaders.h"

#include <string>

#include "platform/render/Shader.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace image_effects {

namespace {

// Each fragment program starts with this header; v_uv is the full-screen quad's texture coordinate.
constexpr const char* kHead = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
)";

render::ShaderPass Pass(const std::string& body, render::BlendMode blend = render::BlendMode::Off) {
    render::ShaderPass pass;
    pass.vertex = std::string(render::StandardVertexProgram());
    pass.fragment = std::string(kHead) + body;
    pass.blend = blend;
    pass.depthTest = false;
    pass.depthWrite = false;
    return pass;
}

void Add(std::string_view name, std::initializer_list<render::ShaderPass> passes) {
    render::ShaderDesc desc;
    desc.name = std::string(name);
    desc.queue = render::RenderQueue::Opaque;
    desc.passes = passes;
    engine::Shader::Register(desc);
}

const char* kGrayscale = R"(
void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(vec3(luma(c.rgb)), c.a); }
)";

const char* kTextureMultiply = R"(
uniform sampler2D _BlendTex;
void main() { fragColor = texture(_MainTex, v_uv) * texture(_BlendTex, v_uv); }
)";

const char* kTextureMix = R"(
uniform sampler2D _BlendTex;
uniform float _Amount;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = mix(c, c * texture(_BlendTex, v_uv), clamp(_Amount, 0.0, 1.0));
}
)";

// Turns the picture about the centre by the full angle there and less towards the radius.
const char* kSwirl = R"(
uniform mat4 _RotationMatrix;
uniform vec4 _CenterRadius;
void main() {
    vec2 offset = v_uv - _CenterRadius.xy;
    vec2 turned = (_RotationMatrix * vec4(offset, 0.0, 0.0)).xy;
    float t = min(1.0, length(offset / max(abs(_CenterRadius.zw), vec2(1e-5))));
    fragColor = texture(_MainTex, mix(turned, offset, t) + _CenterRadius.xy);
}
)";

const char* kConeTap = R"(
uniform vec4 _TapOffsets01;
uniform vec4 _TapOffsets23;
void main() {
    fragColor = 0.25 * (texture(_MainTex, v_uv + _TapOffsets01.xy) + texture(_MainTex, v_uv + _TapOffsets01.zw) +
                        texture(_MainTex, v_uv + _TapOffsets23.xy) + texture(_MainTex, v_uv + _TapOffsets23.zw));
}
)";

// A quarter-size copy of the bright parts: four bilinear taps between the texels of each 4 x 4 block,
// tinted. The bright parts glow whatever the tint's alpha (the glow's default tint has none); the alpha
// (a quarter of the tint's) adds to them.
const char* kGlowDownsample = R"(
void main() {
    vec2 d = _MainTex_TexelSize.xy;
    vec4 c = texture(_MainTex, v_uv + d * vec2(-1.0, -1.0)) + texture(_MainTex, v_uv + d * vec2(1.0, -1.0)) +
             texture(_MainTex, v_uv + d * vec2(-1.0, 1.0)) + texture(_MainTex, v_uv + d * vec2(1.0, 1.0));
    c *= 0.25;
    float bright = max(luma(c.rgb) - 0.5, 0.0) * 2.0;
    fragColor = vec4(c.rgb * _Color.rgb * bright * (1.0 + _Color.a * 4.0), 1.0);
}
)";

const char* kGlowConeTap = R"(
uniform vec4 _TapOffsets01;
uniform vec4 _TapOffsets23;
void main() {
    vec4 c = texture(_MainTex, v_uv + _TapOffsets01.xy) + texture(_MainTex, v_uv + _TapOffsets01.zw) +
             texture(_MainTex, v_uv + _TapOffsets23.xy) + texture(_MainTex, v_uv + _TapOffsets23.zw);
    fragColor = vec4(c.rgb * _Color.a, 1.0);
}
)";

const char* kGlowCompose = R"(
void main() { fragColor = vec4(texture(_MainTex, v_uv).rgb * _Color.a, 1.0); }
)";

const char* kLuminance = R"(
void main() { float l = luma(texture(_MainTex, v_uv).rgb); fragColor = vec4(l, l, l, 1.0); }
)";

// Half size: the mean of the 2 x 2 texels under each target texel.
const char* kReduceHalf = R"(
void main() {
    vec2 d = _MainTex_TexelSize.xy * 0.5;
    fragColor = 0.25 * (texture(_MainTex, v_uv + vec2(-d.x, -d.y)) + texture(_MainTex, v_uv + vec2(d.x, -d.y)) +
                        texture(_MainTex, v_uv + vec2(-d.x, d.y)) + texture(_MainTex, v_uv + vec2(d.x, d.y)));
}
)";

// The previous state (_MainTex) moves towards this frame's brightness, held between the two limits.
const char* kAdapt = R"(
uniform sampler2D _BrightnessTex;
uniform vec4 _AdaptParams;
void main() {
    float previous = texture(_MainTex, vec2(0.5)).r;
    float current = clamp(texture(_BrightnessTex, vec2(0.5)).r, _AdaptParams.y, _AdaptParams.z);
    float l = mix(previous, current, clamp(_AdaptParams.x, 0.0, 1.0));
    fragColor = vec4(l, l, l, 1.0);
}
)";

// Stretches the frame's contrast around its adapted brightness.
const char* kAdaptApply = R"(
uniform sampler2D _AdaptTex;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float l = texture(_AdaptTex, vec2(0.5)).r;
    vec3 stretched = (c.rgb - vec3(l)) * 1.35 + vec3(0.5);
    fragColor = vec4(clamp(mix(c.rgb, stretched, 0.6), 0.0, 1.0), c.a);
}
)";

// The new frame over the history it is drawn into, weighted by _NewFrameWeight.
const char* kAccumulate = R"(
uniform float _NewFrameWeight;
void main() { fragColor = vec4(texture(_MainTex, v_uv).rgb, clamp(_NewFrameWeight, 0.0, 1.0)); }
)";

const char* kGrainCommon = R"(
uniform sampler2D _GrainTex;
uniform sampler2D _ScratchTex;
uniform vec4 _GrainOffsetScale;
uniform vec4 _ScratchOffsetScale;
uniform vec4 _Strength;
vec4 grainAt() { return texture(_GrainTex, v_uv * _GrainOffsetScale.zw + _GrainOffsetScale.xy); }
float scratchAt() { return texture(_ScratchTex, v_uv * _ScratchOffsetScale.zw + _ScratchOffsetScale.xy).r; }
)";

const char* kGrainMono = R"(
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float g = (grainAt().r - 0.5) * 2.0 * _Strength.x;
    float s = (scratchAt() - 0.5) * 2.0 * _Strength.y;
    fragColor = vec4(clamp(c.rgb + vec3(g + s), 0.0, 1.0), c.a);
}
)";

const char* kGrainColor = R"(
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 g = (grainAt().rgb - vec3(0.5)) * 2.0 * _Strength.x;
    float s = (scratchAt() - 0.5) * 2.0 * _Strength.y;
    fragColor = vec4(clamp(c.rgb + g + vec3(s), 0.0, 1.0), c.a);
}
)";

// Occlusion from the camera's depth-and-normals texture: samples around each texel that lie nearer the
// camera than it (by more than the minimum) darken it, less with distance. Passes 0..2 take 4, 8 and 16
// samples. The depth is packed into two 8-bit channels, so it is read a whole texel at a time: a filtered
// read across an edge blends the packed halves into a depth on neither side, which shaded the nearer
// surface itself and, wrapped round the frame, the far side of the picture.
const char* kOcclusionCommon = R"(
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _NoiseTex;
uniform vec4 _NoiseScale;
uniform vec4 _OcclusionParams;
float depthAt(vec2 uv) {
    ivec2 size = textureSize(_CameraDepthNormalsTexture, 0);
    ivec2 texel = clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - 1);
    vec4 e = texelFetch(_CameraDepthNormalsTexture, texel, 0);
    return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
float occlusion(int samples) {
    float d = depthAt(v_uv);
    vec2 jitter = texture(_NoiseTex, v_uv * _NoiseScale.xy).rg * 2.0 - 1.0;
    float occ = 0.0;
    for (int i = 0; i < 16; ++i) {
        if (i >= samples) break;
        float a = 6.2831853 * (float(i) + 0.5) / float(samples) + jitter.x * 3.14159;
        float r = _OcclusionParams.x * 0.1 * (0.5 + 0.5 * fract(float(i) * 0.618 + jitter.y));
        float diff = d - depthAt(v_uv + vec2(cos(a), sin(a)) * r);
        if (diff > _OcclusionParams.y) occ += clamp(1.0 - diff * _OcclusionParams.z * 10.0, 0.0, 1.0);
    }
    return clamp(1.0 - _OcclusionParams.w * occ / float(samples), 0.0, 1.0);
}
)";

const char* kOcclusion4 = "void main() { float o = occlusion(4); fragColor = vec4(o, o, o, 1.0); }\n";
const char* kOcclusion8 = "void main() { float o = occlusion(8); fragColor = vec4(o, o, o, 1.0); }\n";
const char* kOcclusion16 = "void main() { float o = occlusion(16); fragColor = vec4(o, o, o, 1.0); }\n";

const char* kOcclusionBlur = R"(
uniform sampler2D _OcclusionTex;
uniform vec4 _BlurOffset;
void main() {
    vec2 o = _BlurOffset.xy;
    float s = texture(_OcclusionTex, v_uv).r * 0.4 + (texture(_OcclusionTex, v_uv + o).r + texture(_OcclusionTex, v_uv - o).r) * 0.2 +
              (texture(_OcclusionTex, v_uv + 2.0 * o).r + texture(_OcclusionTex, v_uv - 2.0 * o).r) * 0.1;
    fragColor = vec4(s, s, s, 1.0);
}
)";

const char* kOcclusionComposite = R"(
uniform sampler2D _OcclusionTex;
void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(c.rgb * texture(_OcclusionTex, v_uv).r, c.a); }
)";

}  // namespace

void RegisterImageEffectShaders() {
    using render::BlendMode;
    Add(shaders::Grayscale, {Pass(kGrayscale)});
    Add(shaders::TextureMultiply, {Pass(kTextureMultiply)});
    Add(shaders::TextureMix, {Pass(kTextureMix)});
    Add(shaders::Swirl, {Pass(kSwirl)});
    Add(shaders::ConeTap, {Pass(kConeTap)});
    Add(shaders::GlowDownsample, {Pass(kGlowDownsample)});
    Add(shaders::GlowConeTap, {Pass(kGlowConeTap)});
    Add(shaders::GlowCompose, {Pass(kGlowCompose, BlendMode::Additive)});
    Add(shaders::Luminance, {Pass(kLuminance)});
    Add(shaders::ReduceHalf, {Pass(kReduceHalf)});
    Add(shaders::Adapt, {Pass(kAdapt)});
    Add(shaders::AdaptApply, {Pass(kAdaptApply)});
    Add(shaders::Accumulate, {Pass(kAccumulate, BlendMode::Alpha)});
    Add(shaders::GrainMono, {Pass(std::string(kGrainCommon) + kGrainMono)});
    Add(shaders::GrainColor, {Pass(std::string(kGrainCommon) + kGrainColor)});
    const std::string occ = kOcclusionCommon;
    Add(shaders::Occlusion, {Pass(occ + kOcclusion4), Pass(occ + kOcclusion8), Pass(occ + kOcclusion16),
                             Pass(kOcclusionBlur), Pass(kOcclusionComposite)});
}

}  // namespace image_effects
