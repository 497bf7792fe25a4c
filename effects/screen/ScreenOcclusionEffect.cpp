/*
 * Darkens the frame by an occlusion factor computed from scene depth. OnRenderImage fills the
 * uniforms of one material, estimates occlusion at a reduced size, brings it to full size, blurs
 * it along each axis and multiplies the frame by it. The variable t owns the current occlusion
 * texture throughout, and each step releases the texture it replaces.
 */
#include "effects/screen/ScreenOcclusionEffect.h"

#include <algorithm>

#include "effects/screen/EffectShaders.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {
// Occlusion in r (1 open, 0 fully hidden): samples on a disc around the pixel, each nearer than the
// pixel by less than the radius (in depth) hides it a little.
const char* kEstimate = R"(uniform sampler2D _NoiseTex;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
void main() {
    float d = SceneDepth01(v_uv);
    float noise = texture(_NoiseTex, v_uv * 17.0).r * 6.2831853;
    float occlusion = 0.0;
    const int N = 12;
    for (int i = 0; i < N; ++i) {
        float a = noise + float(i) * 2.3999632;
        float r = (float(i) + 1.0) / float(N);
        vec2 uv = v_uv + vec2(cos(a), sin(a)) * r * _Radius * 0.15 * vec2(_MainTex_TexelSize.y / _MainTex_TexelSize.x, 1.0);
        float diff = d - SceneDepth01(uv);
        if (diff > 0.002) occlusion += clamp(1.0 - diff * diff / max(_Radius2, 1e-6), 0.0, 1.0);
    }
    fragColor = vec4(vec3(1.0 - clamp(occlusion / float(N) * _Intensity * 2.0, 0.0, 1.0)), 1.0);
}
)";
// The weights sum to 1 (0.3 + 2 x 0.25 + 2 x 0.1), so evenly lit areas keep their value. One pass
// blurs along _Axis only.
const char* kBlur = R"(uniform vec4 _Axis;
uniform float _BlurFilterDistance;
void main() {
    vec2 o = _Axis.xy * _MainTex_TexelSize.xy * _BlurFilterDistance;
    fragColor = 0.3 * texture(_MainTex, v_uv) + 0.25 * (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) +
                0.1 * (texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o));
}
)";
const char* kOcclusionComposite = R"(uniform sampler2D _OcclusionTexture;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb * texture(_OcclusionTexture, v_uv).r, c.a);
}
)";
}  // namespace

void ScreenOcclusionEffect::AssignBuiltInShaders() {
    OcclusionShader = effect_shaders::Get("Hidden/Screen/Occlusion", [] {
        using effect_shaders::Pass;
        // OnRenderImage addresses these by index: 0 estimates, 1 blurs, 2 composites and 4 copies
        // to full size. Reordering them breaks those calls.
        return std::vector<render::ShaderPass>{Pass(kEstimate), Pass(kBlur), Pass(kOcclusionComposite), effect_shaders::CopyPass(),
                                               effect_shaders::CopyPass()};
    });
}

bool ScreenOcclusionEffect::ValidateResources() {
    // Asks for depth support, which also makes the camera produce the depth texture that the
    // estimate reads.
    VerifySupport(true);
    material_ = PrepareMaterial(OcclusionShader, material_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void ScreenOcclusionEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    engine::Camera* camera = OwnCamera();
    if (!ReadyToDraw() || !material_ || !camera) {
        Graphics::Blit(source, destination);
        return;
    }
    const engine::Matrix4x4 p = camera->projectionMatrix();
    const float ws = static_cast<float>(engine::Screen::width()), hs = static_cast<float>(engine::Screen::height());
    // A zero divisor gives 0, so no infinity or NaN from a zero matrix entry reaches the shader.
    auto ratio = [](float n, float d) { return d != 0 ? n / d : 0.0f; };
    engine::Material& m = *material_;
    m.SetVector("_ProjInfo", {ratio(-2.0f, ws * p(0, 0)), ratio(-2.0f, hs * p(1, 1)), ratio(1.0f - p(2, 0), p(0, 0)),
                              ratio(1.0f + p(2, 1), p(1, 1))});
    m.SetMatrix("_ProjectionInv", p.inverse());
    m.SetTexture("_NoiseTex", NoiseTexture);
    m.SetFloat("_Radius", Radius);
    // Used for the falloff with depth difference: at Radius 0.2, a sample 0.1 nearer counts 1 -
    // 0.01 / 0.04 = 0.75.
    m.SetFloat("_Radius2", Radius * Radius);
    // The shader doubles this, so at 0.5 six full hits among the 12 samples give an occlusion of
    // 0.5 and halve the colour.
    m.SetFloat("_Intensity", Intensity);
    m.SetFloat("_BlurFilterDistance", BlurFilterDistance);

    const int w = source->width(), h = source->height();
    // A shift of 0..30 keeps the reduced size defined; the pool makes every side at least 1.
    const int shift = std::clamp(Downsample, 0, 30);
    RenderTexture* t = RenderTexture::GetTemporary(w >> shift, h >> shift);
    // The estimate reads depth, not the frame's colours; source supplies only its texel size.
    Graphics::Blit(source, t, &m, 0);
    // After this block t is full size in every case, as a Downsample of 0 or less was clamped to
    // no shift. With 1, a 1920x1080 frame is estimated at 960x540 and enlarged here.
    if (Downsample > 0) {
        RenderTexture* t2 = RenderTexture::GetTemporary(w, h);
        Graphics::Blit(t, t2, &m, 4);
        RenderTexture::ReleaseTemporary(t);
        t = t2;
    }
    // Horizontal, then vertical; _Axis must change between the two draws because both use the same
    // material. With no iterations the unblurred estimate is composited.
    for (int i = 0; i < BlurIterations; ++i) {
        m.SetVector("_Axis", {1, 0, 0, 0});
        RenderTexture* t2 = RenderTexture::GetTemporary(w, h);
        Graphics::Blit(t, t2, &m, 1);
        RenderTexture::ReleaseTemporary(t);
        m.SetVector("_Axis", {0, 1, 0, 0});
        t = RenderTexture::GetTemporary(w, h);
        Graphics::Blit(t2, t, &m, 1);
        RenderTexture::ReleaseTemporary(t2);
    }
    m.SetTexture("_OcclusionTexture", t);
    Graphics::Blit(source, destination, &m, 2);
    // Released only after the composite, which still samples it as _OcclusionTexture.
    RenderTexture::ReleaseTemporary(t);
}
