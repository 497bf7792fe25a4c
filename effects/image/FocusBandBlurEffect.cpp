#include "effects/image/FocusBandBlurEffect.h"

#include <algorithm>
#include <string>

#include "effects/screen/EffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {

// Blur strength: 0 on the band (or disc) of focus, growing towards the edges, scaled by _BlurArea.
std::string StrengthFunction(const std::string& shape) {
    return std::string(R"(
uniform float _BlurSize;
uniform float _BlurArea;
float strength() { return clamp()") + shape + R"( * _BlurArea, 0.0, 1.0); }
)";
}
constexpr const char* kBandShape = "abs(v_uv.y - 0.5) * 2.0";
constexpr const char* kDiscShape = "length((v_uv - 0.5) * vec2(1.0, 0.75)) * 2.0";

std::string BlurProgram(bool radial, int taps) {
    return StrengthFunction(radial ? kDiscShape : kBandShape) + R"(
void main() {
    vec2 r = _MainTex_TexelSize.xy * _BlurSize * strength();
    vec4 sum = texture(_MainTex, v_uv);
    for (int i = 0; i < )" + std::to_string(taps) + R"(; ++i) {
        float a = 6.2831853 * (float(i) + 0.5) / float()" + std::to_string(taps) + R"();
        sum += texture(_MainTex, v_uv + vec2(cos(a), sin(a)) * r);
    }
    fragColor = sum / float()" + std::to_string(taps + 1) + R"();
}
)";
}

// The reduced blur replaces the frame only as far as the blur reaches: the band (or disc) of focus keeps
// the full-size frame, sharp. The composite serves both shapes, so it is told which one was blurred.
std::string CompositeProgram() {
    return "uniform float _Radial;\n" +
           StrengthFunction(std::string("(_Radial > 0.5 ? ") + kDiscShape + " : " + kBandShape + ")") + R"(
uniform sampler2D _Blurred;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float s = _BlurSize > 0.0 ? strength() : 0.0;
    fragColor = vec4(mix(c.rgb, texture(_Blurred, v_uv).rgb, s), c.a);
}
)";
}

}  // namespace

void FocusBandBlurEffect::AssignBuiltInShaders() {
    BlurShader = effect_shaders::Get("Hidden/Screen/FocusBandBlur", [] {
        std::vector<render::ShaderPass> passes;
        for (int taps : {4, 8, 12}) {
            passes.push_back(effect_shaders::Pass(BlurProgram(false, taps)));
            passes.push_back(effect_shaders::Pass(BlurProgram(true, taps)));
        }
        passes.push_back(effect_shaders::Pass(CompositeProgram()));
        return passes;
    });
}

bool FocusBandBlurEffect::ValidateResources() {
    VerifySupport(true);
    blurMaterial_ = PrepareMaterial(BlurShader, blurMaterial_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void FocusBandBlurEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !blurMaterial_) {
        Graphics::Blit(source, destination);
        return;
    }
    // Quality levels 0 to 2 own passes 0 to 5; any other level would name the composite or no pass
    // at all, so the frame goes through unchanged, as the sibling effects do with a bad setting.
    if (Quality < 0 || Quality > 2) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Material* m = blurMaterial_.get();
    m->SetFloat(focus_band::MaxBlurSize, MaxBlurSize >= 0.0f ? MaxBlurSize : 0.0f);  // a NaN sends 0 too
    m->SetFloat(focus_band::BlurArea, BlurArea);
    // The blur passes know their shape; the composite is told it.
    m->SetFloat(focus_band::Radial, Mode == 0 ? 0.0f : 1.0f);
    source->SetFilterMode(engine::FilterMode::Bilinear);
    RenderTexture* target = destination;
    if (Downsample != 0) {
        // A shift outside the integer's width would be undefined; the size stays at least one texel.
        const int shift = std::clamp(Downsample, 0, 30);
        target = RenderTexture::GetTemporary(std::max(source->width() >> shift, 1), std::max(source->height() >> shift, 1),
                                             0, source->format());
        target->SetFilterMode(engine::FilterMode::Bilinear);
    }
    Graphics::Blit(source, target, m, Mode == 0 ? Quality * 2 : Quality * 2 + 1);
    if (Downsample != 0) {
        m->SetTexture(focus_band::ReducedBlur, target);
        Graphics::Blit(source, destination, m, focus_band::CompositePass);
    }
    if (target != destination) RenderTexture::ReleaseTemporary(target);
}
