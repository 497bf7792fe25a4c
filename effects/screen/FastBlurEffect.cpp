#include "effects/screen/FastBlurEffect.h"

#include <algorithm>

#include "effects/screen/EffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {
// Spread in texels of the reduced image: _Parameter.x (and -x for the other direction in y).
const char* kDownsample = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * 0.5;
    fragColor = 0.25 * (texture(_MainTex, v_uv + vec2(t.x, t.y)) + texture(_MainTex, v_uv + vec2(-t.x, t.y)) +
                        texture(_MainTex, v_uv + vec2(t.x, -t.y)) + texture(_MainTex, v_uv + vec2(-t.x, -t.y)));
}
)";
std::string Gaussian(const char* axis) {
    return std::string(R"(uniform vec4 _Parameter;
void main() {
    vec2 o = )") + axis + R"( * _MainTex_TexelSize.xy * abs(_Parameter.x) / 3.0;
    fragColor = 0.2347 * texture(_MainTex, v_uv) +
                0.2011 * (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) +
                0.1257 * (texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o)) +
                0.0558 * (texture(_MainTex, v_uv + 3.0 * o) + texture(_MainTex, v_uv - 3.0 * o));
}
)";
}
std::string Box(const char* axis) {
    return std::string(R"(uniform vec4 _Parameter;
void main() {
    vec2 o = )") + axis + R"( * _MainTex_TexelSize.xy * abs(_Parameter.x) / 2.0;
    vec4 sum = vec4(0.0);
    for (int i = -2; i <= 2; ++i) sum += texture(_MainTex, v_uv + o * float(i));
    fragColor = sum / 5.0;
}
)";
}
}  // namespace

void FastBlurEffect::AssignBuiltInShaders() {
    BlurShader = effect_shaders::Get("Hidden/Screen/FastBlur", [] {
        using effect_shaders::Pass;
        return std::vector<render::ShaderPass>{Pass(kDownsample), Pass(Gaussian("vec2(0.0, 1.0)")),
                                               Pass(Gaussian("vec2(1.0, 0.0)")), Pass(Box("vec2(0.0, 1.0)")),
                                               Pass(Box("vec2(1.0, 0.0)"))};
    });
}

bool FastBlurEffect::ValidateResources() {
    VerifySupport(false);
    material_ = PrepareMaterial(BlurShader, material_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void FastBlurEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !material_) {
        Graphics::Blit(source, destination);
        return;
    }
    // Shifts outside 0..30 would be undefined; a negative one counts as none.
    const int shift = std::clamp(Downsample, 0, 30);
    const float k = 1.0f / static_cast<float>(1 << shift);
    material_->SetVector("_Parameter", {BlurSize * k, -BlurSize * k, 0, 0});
    source->SetFilterMode(engine::FilterMode::Bilinear);
    const int w = source->width() >> shift, h = source->height() >> shift;
    auto temporary = [&] {
        RenderTexture* t = RenderTexture::GetTemporary(w, h, 0, source->format());
        t->SetFilterMode(engine::FilterMode::Bilinear);
        return t;
    };
    RenderTexture* r = temporary();
    Graphics::Blit(source, r, material_.get(), 0);
    const int o = BlurKind == FastBlurKind::Standard ? 0 : 2;
    for (int i = 0; i < BlurIterations; ++i) {
        const float spread = static_cast<float>(i);
        material_->SetVector("_Parameter", {BlurSize * k + spread, -BlurSize * k - spread, 0, 0});
        RenderTexture* r2 = temporary();
        Graphics::Blit(r, r2, material_.get(), 1 + o);
        RenderTexture::ReleaseTemporary(r);
        r = r2;
        r2 = temporary();
        Graphics::Blit(r, r2, material_.get(), 2 + o);
        RenderTexture::ReleaseTemporary(r);
        r = r2;
    }
    Graphics::Blit(r, destination);
    RenderTexture::ReleaseTemporary(r);
}
