#include "effects/screen/LensDistortionEffect.h"

#include "effects/screen/EffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

void LensDistortionEffect::AssignBuiltInShaders() {
    DistortionShader = effect_shaders::Get("Hidden/Screen/LensDistortion", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(R"(uniform vec4 _Intensity;
void main() {
    vec2 d = v_uv - 0.5;
    // Pixels are pushed outwards by the square of their distance from the centre (a barrel lens).
    vec2 offset = d * vec2(dot(d, d)) * _Intensity.xy * 16.0;
    vec2 uv = v_uv - offset;
    fragColor = texture(_MainTex, clamp(uv, vec2(0.0), vec2(1.0)));
}
)")};
    });
}

bool LensDistortionEffect::ValidateResources() {
    VerifySupport(false);
    material_ = PrepareMaterial(DistortionShader, material_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void LensDistortionEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !material_) {
        Graphics::Blit(source, destination);
        return;
    }
    const float unit = 0.15625f;
    const float aspect = static_cast<float>(source->width()) / static_cast<float>(source->height());
    material_->SetVector("_Intensity", {StrengthX * aspect * unit, StrengthY * unit, StrengthX * aspect * unit,
                                        StrengthY * unit});
    Graphics::Blit(source, destination, material_.get(), -1);
}
