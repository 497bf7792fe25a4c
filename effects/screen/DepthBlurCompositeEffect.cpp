/*
 * Softens the frame with distance: the prepass stores colour and depth in a full-size texture, a
 * half-size copy of it is blurred, and the apply pass mixes the blurred colour into the original
 * by the stored depth. The textures are temporary and live for one OnRenderImage call. If the
 * effect is not ready or a material is missing, the frame is copied through.
 */
#include "effects/screen/DepthBlurCompositeEffect.h"

#include "effects/screen/BlurCompositeShaders.h"
#include "effects/screen/EffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

void DepthBlurCompositeEffect::AssignBuiltInShaders() {
    BlurShader = blur_composite_shaders::SeparableBlur();
    // The prepass keeps the frame's colour with its depth in alpha.
    PrepassShader = effect_shaders::Get("Hidden/Screen/DepthBlurPrepass", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(R"(void main() {
    fragColor = vec4(texture(_MainTex, v_uv).rgb, clamp(SceneDepth01(v_uv), 0.0, 1.0));
}
)")};
    });
    // Far pixels take the blurred image, near ones stay sharp.
    ApplyShader = effect_shaders::Get("Hidden/Screen/DepthBlurApply", [] {
        // At the default intensity of 0.5 the blend weight is the depth itself, so depth 0.3 takes
        // 30 percent of the blurred colour. At intensity 1 everything from depth 0.5 on is fully
        // blurred.
        return std::vector<render::ShaderPass>{effect_shaders::Pass(R"(uniform sampler2D _Prepass;
uniform sampler2D _Blurred;
uniform float _Intensity;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float depth = texture(_Prepass, v_uv).a;
    vec3 soft = texture(_Blurred, v_uv).rgb;
    fragColor = vec4(mix(c.rgb, soft, clamp(depth * _Intensity * 2.0, 0.0, 1.0)), c.a);
}
)")};
    });
}

bool DepthBlurCompositeEffect::ValidateResources() {
    VerifySupport(true);
    blur_ = PrepareMaterial(BlurShader, blur_);
    prepass_ = PrepareMaterial(PrepassShader, prepass_);
    apply_ = PrepareMaterial(ApplyShader, apply_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void DepthBlurCompositeEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !blur_ || !prepass_ || !apply_) {
        Graphics::Blit(source, destination);
        return;
    }
    const int w = source->width(), h = source->height();
    const float aspect = static_cast<float>(w) / static_cast<float>(h > 0 ? h : 1);
    // Offsets count in 1/512 of the image height, and the horizontal one is divided by the aspect
    // so that both axes cover the same distance: at 1920x1080 and spread 1, each step is about 2.1
    // frame pixels.
    const float unit = 1.0f / 512.0f;
    RenderTexture* full = RenderTexture::GetTemporary(w, h);
    RenderTexture* half = RenderTexture::GetTemporary(w / 2, h / 2);
    Graphics::Blit(source, full, prepass_.get(), -1);
    Graphics::Blit(full, half);
    for (int i = 0; i < BlurIterations; ++i) {
        RenderTexture* t = RenderTexture::GetTemporary(w / 2, h / 2);
        blur_->SetVector("_Offsets", {0, BlurSpread * unit, 0, 0});
        Graphics::Blit(half, t, blur_.get(), -1);
        // The texture just read goes back to the pool and t takes its place, so half owns the
        // newest result; with zero iterations it stays the plain downsample.
        RenderTexture::ReleaseTemporary(half);
        half = t;
        t = RenderTexture::GetTemporary(w / 2, h / 2);
        blur_->SetVector("_Offsets", {BlurSpread * unit / aspect, 0, 0, 0});
        Graphics::Blit(half, t, blur_.get(), -1);
        RenderTexture::ReleaseTemporary(half);
        half = t;
    }
    apply_->SetTexture("_Prepass", full);
    apply_->SetTexture("_Blurred", half);
    apply_->SetFloat("_Intensity", Intensity);
    Graphics::Blit(source, destination, apply_.get(), -1);
    RenderTexture::ReleaseTemporary(full);
    RenderTexture::ReleaseTemporary(half);
}
