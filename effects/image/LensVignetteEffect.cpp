/*
 * Draws the camera frame with darkened, optionally blurred borders and then splits its colours
 * towards the edges. AssignBuiltInShaders supplies the shader programs, ValidateResources makes
 * materials from them, and until those materials exist OnRenderImage only copies. A drawn frame
 * goes from the source, with an optional half-size blurred copy mixed in, to a full-size vignetted
 * buffer, and from there through one aberration pass to the destination. The passes are chosen by
 * index, so their order in AssignBuiltInShaders and the indices in OnRenderImage must change
 * together.
 */
#include "effects/image/LensVignetteEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/screen/EffectShaders.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {

// edge is 0 in the centre, 1 at the middle of each side and 2 in the corners. An _Intensity of
// 0.375 therefore leaves 0.625 of the light at the middle of a side and 0.25 in a corner. The
// clamps keep larger settings from producing negative colours or a mix beyond the blurred picture.
constexpr const char* kVignette = R"(
uniform float _Intensity;
uniform float _Blur;
uniform sampler2D _VignetteTex;
void main() {
    vec2 d = v_uv - 0.5;
    float edge = dot(d, d) * 4.0;
    vec4 c = texture(_MainTex, v_uv);
    vec4 blurred = texture(_VignetteTex, v_uv);
    c = mix(c, blurred, clamp(_Blur * edge, 0.0, 1.0));
    fragColor = vec4(c.rgb * clamp(1.0 - _Intensity * edge, 0.0, 1.0), c.a);
}
)";

constexpr const char* kSeparableBlur = R"(
uniform vec4 _BlurOffsets;
void main() {
    vec2 o = _BlurOffsets.xy;
    fragColor = 0.4 * texture(_MainTex, v_uv) + 0.15 * (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) +
                0.1 * (texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o)) +
                0.05 * (texture(_MainTex, v_uv + 3.0 * o) + texture(_MainTex, v_uv - 3.0 * o));
}
)";

// Goes in front of all three aberration passes, so the uniforms are declared once for them.
constexpr const char* kAberrationHeader = R"(
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform float _Luminance;
uniform vec4 _BlurDistance;
)";

constexpr const char* kDownsampleCopy = "void main() { fragColor = texture(_MainTex, v_uv); }\n";

// Red and blue sampled a little outwards and inwards of green, more towards the edges.
constexpr const char* kSimple = R"(
void main() {
    vec2 d = v_uv - 0.5;
    vec2 shift = d * dot(d, d) * _ChromaticAberration * _MainTex_TexelSize.xy * 40.0;
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(texture(_MainTex, v_uv - shift).r, c.g, texture(_MainTex, v_uv + shift).b, c.a);
}
)";

// The split also blurs the far colours, less where the picture is bright.
constexpr const char* kAdvanced = R"(
void main() {
    vec2 d = v_uv - 0.5;
    vec2 shift = d * dot(d, d) * _ChromaticAberration * _MainTex_TexelSize.xy * 40.0;
    vec2 axial = d * _AxialAberration * _MainTex_TexelSize.xy * _BlurDistance.y;
    vec4 c = texture(_MainTex, v_uv);
    float bright = clamp(Luminance(c.rgb) * _Luminance * 0.25, 0.0, 1.0);
    vec3 spread = 0.5 * (texture(_MainTex, v_uv + axial).rgb + texture(_MainTex, v_uv - axial).rgb);
    vec3 split = vec3(texture(_MainTex, v_uv - shift).r, c.g, texture(_MainTex, v_uv + shift).b);
    fragColor = vec4(mix(mix(split, spread, 0.5), split, bright), c.a);
}
)";

}  // namespace

void LensVignetteEffect::AssignBuiltInShaders() {
    VignetteShader = effect_shaders::Get("Hidden/Screen/Vignette", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(kVignette)};
    });
    // Its own name: shaders are shared by name, and the blur effects' separable blur is another program.
    BlurShader = effect_shaders::Get("Hidden/Screen/LensSeparableBlur", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(kSeparableBlur)};
    });
    AberrationShader = effect_shaders::Get("Hidden/Screen/ChromaticAberration", [] {
        const std::string head = kAberrationHeader;
        // Index 0 fills the half-size blur buffer, 1 is the simple split and 2 the advanced one.
        return std::vector<render::ShaderPass>{effect_shaders::Pass(head + kDownsampleCopy),
                                               effect_shaders::Pass(head + kSimple),
                                               effect_shaders::Pass(head + kAdvanced)};
    });
}

// Each material is passed in along with its shader and the result is stored back in the same
// member, which OnRenderImage tests before drawing.
bool LensVignetteEffect::ValidateResources() {
    VerifySupport(false);
    vignetteMaterial_ = PrepareMaterial(VignetteShader, vignetteMaterial_);
    blurMaterial_ = PrepareMaterial(BlurShader, blurMaterial_);
    aberrationMaterial_ = PrepareMaterial(AberrationShader, aberrationMaterial_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void LensVignetteEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    // The frame is still passed on when the effect cannot run, so the destination gets a picture
    // either way.
    if (!ReadyToDraw() || !vignetteMaterial_ || !blurMaterial_ || !aberrationMaterial_) {
        Graphics::Blit(source, destination);
        return;
    }
    const int w = source->width();
    const int h = source->height();
    // With both settings at zero the vignette pass would change nothing, so it is left out and the
    // aberration pass reads the source directly.
    const bool prepass = std::fabs(Blur) > 0.0f || std::fabs(Intensity) > 0.0f;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    constexpr float texel = 1.0f / 512.0f;
    RenderTexture* c = nullptr;
    RenderTexture* a = nullptr;
    if (prepass) {
        c = RenderTexture::GetTemporary(w, h, 0, source->format());
        if (std::fabs(Blur) > 0.0f) {
            const int hw = std::max(w / 2, 1), hh = std::max(h / 2, 1);
            a = RenderTexture::GetTemporary(hw, hh, 0, source->format());
            Graphics::Blit(source, a, aberrationMaterial_.get(), 0);
            // Each round blurs vertically into b and horizontally back into a, so a holds the
            // result whenever a round ends. A buffer is given back only after the blit that reads
            // it.
            for (int i = 0; i < 2; ++i) {
                blurMaterial_->SetVector(lens_vignette::BlurOffsets, {0, BlurSpread * texel, 0, 0});
                RenderTexture* b = RenderTexture::GetTemporary(hw, hh, 0, source->format());
                Graphics::Blit(a, b, blurMaterial_.get(), -1);
                RenderTexture::ReleaseTemporary(a);
                // Offsets are fractions of the picture, so dividing by the aspect gives both axes
                // the same length in pixels. For a 1600x800 source and a spread of 0.75 that is
                // 0.75 / 512 * 800 = 1.17 source pixels vertically and 0.75 / 512 / 2 * 1600 =
                // 1.17 horizontally.
                blurMaterial_->SetVector(lens_vignette::BlurOffsets, {BlurSpread * texel / aspect, 0, 0, 0});
                a = RenderTexture::GetTemporary(hw, hh, 0, source->format());
                Graphics::Blit(b, a, blurMaterial_.get(), -1);
                RenderTexture::ReleaseTemporary(b);
            }
        }
        vignetteMaterial_->SetFloat(lens_vignette::Intensity, Intensity);
        vignetteMaterial_->SetFloat(lens_vignette::Blur, Blur);
        // a is still null when Blur is 0, but the shader's mix weight is then 0 too, so the
        // blurred sample does not count.
        vignetteMaterial_->SetTexture(lens_vignette::BlurredTexture, a);
        Graphics::Blit(source, c, vignetteMaterial_.get(), 0);
    }
    // The shift grows with the cube of the distance from the centre. In a corner, 0.2 gives 0.5 *
    // 0.5 * 0.2 * 40 = 2 texel sizes along each axis.
    aberrationMaterial_->SetFloat(lens_vignette::ChromaticAberration, ChromaticAberration);
    aberrationMaterial_->SetFloat(lens_vignette::AxialAberration, AxialAberration);
    // The advanced pass reads only y of this vector.
    aberrationMaterial_->SetVector(lens_vignette::BlurDistance, {-BlurDistance, BlurDistance, 0, 0});
    // The smallest normal float keeps a zero dependency from dividing by zero.
    aberrationMaterial_->SetFloat(lens_vignette::Luminance, 1.0f / std::max(engine::Mathf::Epsilon, LuminanceDependency));
    RenderTexture* last = prepass ? c : source;
    // Shifted samples can fall outside the picture; clamping repeats the border pixels there
    // instead of bringing in colours from the opposite side.
    last->SetWrapMode(engine::TextureWrapMode::Clamp);
    // Any mode other than 1 draws the simple split.
    Graphics::Blit(last, destination, aberrationMaterial_.get(), AberrationMode == 1 ? 2 : 1);
    // The blit above may read c, so it cannot be released sooner. c is null without the prepass,
    // and a is null without the blur.
    RenderTexture::ReleaseTemporary(c);
    RenderTexture::ReleaseTemporary(a);
}
