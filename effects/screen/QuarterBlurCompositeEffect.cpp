/*
 * Adds a glow to the frame: a quarter-size copy is blurred along one axis and then the other, and
 * what exceeds a threshold is added back at full size. OnRenderImage revalidates through
 * ReadyToDraw, then passes the image along a chain of pooled temporaries, returning each one once
 * the next holds its result. Both materials persist between frames.
 */
#include "effects/screen/QuarterBlurCompositeEffect.h"

#include "effects/screen/BlurCompositeShaders.h"
#include "effects/screen/EffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

// The threshold comes off after the blur, and alpha stays the frame's own: a blurred 0.8 with
// Threshold 0.2 and Intensity 0.5 adds 0.3.
void QuarterBlurCompositeEffect::AssignBuiltInShaders() {
    BlurShader = blur_composite_shaders::SeparableBlur();
    CompositeShader = effect_shaders::Get("Hidden/Screen/QuarterBlurComposite", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(R"(uniform sampler2D _Blurred;
uniform float _Intensity;
uniform float _Threshold;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 glow = max(texture(_Blurred, v_uv).rgb - _Threshold, 0.0);
    fragColor = vec4(c.rgb + glow * _Intensity, c.a);
}
)")};
    });
}

bool QuarterBlurCompositeEffect::ValidateResources() {
    // Must come first: it sets Supported back to true, which would hide an unsupported shader
    // found by PrepareMaterial.
    VerifySupport(false);
    composite_ = PrepareMaterial(CompositeShader, composite_);
    blur_ = PrepareMaterial(BlurShader, blur_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void QuarterBlurCompositeEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !blur_ || !composite_) {
        Graphics::Blit(source, destination);
        return;
    }
    const int w = source->width(), h = source->height();
    RenderTexture* half = RenderTexture::GetTemporary(w / 2, h / 2);
    Graphics::Blit(source, half);
    RenderTexture* q1 = RenderTexture::GetTemporary(w / 4, h / 4);
    Graphics::Blit(half, q1);
    RenderTexture::ReleaseTemporary(half);
    // BlurSpread texels of the quarter-size texture in uv units: a 1080-line frame gives height
    // 270, so spread 1 steps by 1/270 vertically.
    blur_->SetVector("_Offsets", {0, BlurSpread * 1.0f / static_cast<float>(q1->height()), 0, 0});
    RenderTexture* q2 = RenderTexture::GetTemporary(w / 4, h / 4);
    Graphics::Blit(q1, q2, blur_.get(), -1);
    RenderTexture::ReleaseTemporary(q1);
    blur_->SetVector("_Offsets", {BlurSpread * 1.0f / static_cast<float>(q2->width()), 0, 0, 0});
    RenderTexture* q3 = RenderTexture::GetTemporary(w / 4, h / 4);
    Graphics::Blit(q2, q3, blur_.get(), -1);
    RenderTexture::ReleaseTemporary(q2);
    composite_->SetTexture("_Blurred", q3);
    composite_->SetFloat("_Intensity", Intensity);
    composite_->SetFloat("_Threshold", Threshold);
    Graphics::Blit(source, destination, composite_.get(), -1);
    RenderTexture::ReleaseTemporary(q3);
}
