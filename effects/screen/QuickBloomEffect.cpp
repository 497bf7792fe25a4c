/*
 * Draws a cheap bloom with one material whose passes are picked by index. OnRenderImage shrinks
 * the frame through the threshold pass, blurs it by a vertical and a horizontal pass per
 * iteration, and adds the result to the untouched source. The passes share the _Parameter vector,
 * so it is rewritten whole whenever the spread changes.
 */
#include "effects/screen/QuickBloomEffect.h"

#include "effects/screen/EffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {
// _Parameter: (spread in texels, 0, threshold, intensity).
const char* kQuickComposite = R"(uniform vec4 _Parameter;
uniform sampler2D _Bloom;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb + texture(_Bloom, v_uv).rgb * _Parameter.w, c.a);
}
)";
// Four diagonal taps are averaged before the threshold is subtracted, so a lone bright texel is
// dimmed by its neighbours first. With bilinear filtering at a quarter of the size, each tap
// covers 2x2 texels and the four together cover a 4x4 block.
const char* kThreshold = R"(uniform vec4 _Parameter;
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    vec4 c = 0.25 * (texture(_MainTex, v_uv + vec2(t.x, t.y)) + texture(_MainTex, v_uv + vec2(-t.x, t.y)) +
                     texture(_MainTex, v_uv + vec2(t.x, -t.y)) + texture(_MainTex, v_uv + vec2(-t.x, -t.y)));
    fragColor = vec4(max(c.rgb - _Parameter.z, 0.0), 1.0);
}
)";
// The taps reach the same distance whatever their number, so more taps sample more densely, not
// wider. For 3 taps the side weights are 0.75, 0.5 and 0.25, and the total of 4 keeps a flat area
// unchanged.
std::string Blur(const char* axis, int taps) {
    return std::string(R"(uniform vec4 _Parameter;
void main() {
    vec2 o = )") + axis + R"( * _MainTex_TexelSize.xy * max(_Parameter.x, 0.0);
    const int N = )" + std::to_string(taps) + R"(;
    vec4 sum = texture(_MainTex, v_uv);
    float total = 1.0;
    for (int i = 1; i <= N; ++i) {
        float w = 1.0 - float(i) / float(N + 1);
        sum += w * (texture(_MainTex, v_uv + o * float(i) / float(N)) + texture(_MainTex, v_uv - o * float(i) / float(N)));
        total += 2.0 * w;
    }
    fragColor = sum / total;
}
)";
}
}  // namespace

void QuickBloomEffect::AssignBuiltInShaders() {
    // The order is a contract with OnRenderImage: 0 composites, 1 thresholds, 2 and 3 blur with 3
    // taps, 4 and 5 with 6 taps, vertical before horizontal.
    BloomShader = effect_shaders::Get("Hidden/Screen/QuickBloom", [] {
        using effect_shaders::Pass;
        return std::vector<render::ShaderPass>{Pass(kQuickComposite),           Pass(kThreshold),
                                               Pass(Blur("vec2(0.0, 1.0)", 3)), Pass(Blur("vec2(1.0, 0.0)", 3)),
                                               Pass(Blur("vec2(0.0, 1.0)", 6)), Pass(Blur("vec2(1.0, 0.0)", 6))};
    });
}

bool QuickBloomEffect::ValidateResources() {
    VerifySupport(false);
    material_ = PrepareMaterial(BloomShader, material_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void QuickBloomEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !material_) {
        Graphics::Blit(source, destination);
        return;
    }
    const int divider = Resolution == BloomResolution::Low ? 4 : 2;
    // A texel at a quarter of the size spans twice as many frame pixels as one at half, so halving
    // the spread keeps the base blur about equally wide.
    const float widthMod = Resolution == BloomResolution::Low ? 0.5f : 1.0f;
    material_->SetVector("_Parameter", {BlurSize * widthMod, 0, Threshold, Intensity});
    source->SetFilterMode(engine::FilterMode::Bilinear);
    const int w = source->width() / divider, h = source->height() / divider;
    auto temporary = [&] {
        RenderTexture* t = RenderTexture::GetTemporary(w, h, 0, source->format());
        t->SetFilterMode(engine::FilterMode::Bilinear);
        return t;
    };
    RenderTexture* rt = temporary();
    Graphics::Blit(source, rt, material_.get(), 1);
    const int first = BlurKind == BloomBlurKind::Standard ? 2 : 4;
    for (int i = 0; i < BlurIterations; ++i) {
        // Each iteration widens the spread by one texel: at Low with BlurSize 1 it runs 0.5, 1.5,
        // 2.5. Threshold and Intensity are repeated because the composite still reads the latter.
        material_->SetVector("_Parameter", {BlurSize * widthMod + static_cast<float>(i), 0, Threshold, Intensity});
        RenderTexture* next = temporary();
        Graphics::Blit(rt, next, material_.get(), first);
        RenderTexture::ReleaseTemporary(rt);
        rt = next;
        next = temporary();
        Graphics::Blit(rt, next, material_.get(), first + 1);
        RenderTexture::ReleaseTemporary(rt);
        rt = next;
    }
    material_->SetTexture("_Bloom", rt);
    Graphics::Blit(source, destination, material_.get(), 0);
    RenderTexture::ReleaseTemporary(rt);
}
