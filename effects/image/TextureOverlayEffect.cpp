/*
 * Blends a texture over the frame with one shader pass per blend mode. Blend generates the passes
 * from a common template, and BlendMode is used directly as the pass index. ValidateResources must
 * have prepared the material, or OnRenderImage copies the frame.
 */
#include "effects/image/TextureOverlayEffect.h"

#include <string>

#include "effects/screen/EffectShaders.h"
#include "platform/engine/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {

// The expression must yield a vec3 and may use c (frame) and o (overlay). _Intensity mixes the
// result in: multiplying 0.8 by 0.5 gives 0.4, and at intensity 0.5 the output is 0.6. The frame's
// alpha is kept.
std::string Blend(const char* expression) {
    return std::string(R"(
uniform vec4 _UvTransform;
uniform float _Intensity;
uniform sampler2D _Overlay;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec2 uv = vec2(dot(v_uv, _UvTransform.xy), dot(v_uv, _UvTransform.zw));
    vec4 o = texture(_Overlay, uv);
    vec3 blended = )") + expression + R"(;
    fragColor = vec4(mix(c.rgb, blended, clamp(_Intensity, 0.0, 1.0)), c.a);
}
)";
}

}  // namespace

void TextureOverlayEffect::AssignBuiltInShaders() {
    OverlayShader = effect_shaders::Get("Hidden/Screen/TextureOverlay", [] {
        using effect_shaders::Pass;
        // Same order as OverlayBlendMode. The fourth mode chooses per channel by the frame's
        // value: an overlay of 0.5 leaves both 0.25 and 0.75 as they are.
        return std::vector<render::ShaderPass>{
            Pass(Blend("c.rgb + o.rgb")), Pass(Blend("1.0 - (1.0 - c.rgb) * (1.0 - o.rgb)")),
            Pass(Blend("c.rgb * o.rgb")),
            Pass(Blend("mix(2.0 * c.rgb * o.rgb, 1.0 - 2.0 * (1.0 - c.rgb) * (1.0 - o.rgb), step(0.5, c.rgb))")),
            Pass(Blend("mix(c.rgb, o.rgb, o.a)"))};
    });
}

bool TextureOverlayEffect::ValidateResources() {
    VerifySupport(false);
    overlayMaterial_ = PrepareMaterial(OverlayShader, overlayMaterial_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void TextureOverlayEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !overlayMaterial_) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Material* m = overlayMaterial_.get();
    // A blend mode the shader has no pass for would draw nothing: the frame goes through unchanged.
    if (BlendMode < 0 || BlendMode >= m->passCount()) {
        Graphics::Blit(source, destination);
        return;
    }
    // Identity: the two dot products give back x and y.
    m->SetVector(texture_overlay::UvTransform, {1, 0, 0, 1});
    m->SetFloat(texture_overlay::Intensity, Intensity);
    m->SetTexture(texture_overlay::Overlay, OverlayTexture);
    Graphics::Blit(source, destination, m, BlendMode);
}
