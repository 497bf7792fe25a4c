/*
 * Marks the parts of the frame that start light shafts, smears them in a reduced buffer and blends
 * the result over the frame. AssignBuiltInShaders and then ValidateResources have to provide both
 * materials, otherwise OnRenderImage only copies. One material serves all the stages, so its smear
 * radius is set anew between blits, while the light's viewport position stays the same for the
 * whole frame. The marking stage finds the background either from scene depth or by comparing the
 * frame with a separately drawn skybox.
 */
#include "effects/image/RadialLightShaftEffect.h"

#include <algorithm>

#include "effects/screen/EffectShaders.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {

// Pass 1: one radial smear step, six taps along the way to the light.
constexpr const char* kSmear = R"(
uniform vec4 _SmearRadius;
uniform vec4 _LightPosition;
void main() {
    vec2 step = (_LightPosition.xy - v_uv) * _SmearRadius.xy;
    vec2 uv = v_uv;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 6; ++i) { sum += texture(_MainTex, uv); uv += step; }
    fragColor = sum / 6.0;
}
)";

// Marking: bright parts within MaxRadius of the light start shafts; with the depth texture only the
// far background counts, without it the parts that match the sky-only rendering.
constexpr const char* kMarkDepth = R"(
uniform vec4 _LightPosition;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float far = step(0.99, SceneDepth01(v_uv));
    float near = 1.0 - far;
    float dist = clamp(_LightPosition.w - length(_LightPosition.xy - v_uv), 0.0, 1.0);
    fragColor = vec4(c.rgb * max(far, Luminance(c.rgb) * near * 0.5) * dist, 1.0);
}
)";

// same falls from 1 to 0 as the colour moves 0.25 away from the sky's, and brightness can still
// let other pixels through by way of _SkyWeight. dist fades the mark with distance from the light:
// with a radius of 0.75, a pixel 0.25 away keeps 0.5 and one at 0.75 or beyond keeps nothing.
constexpr const char* kMarkSky = R"(
uniform vec4 _LightPosition;
uniform sampler2D _SkyTexture;
uniform float _SkyWeight;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec4 sky = texture(_SkyTexture, v_uv);
    float same = 1.0 - clamp(length(c.rgb - sky.rgb) * 4.0, 0.0, 1.0);
    float dist = clamp(_LightPosition.w - length(_LightPosition.xy - v_uv), 0.0, 1.0);
    fragColor = vec4(c.rgb * max(same, _SkyWeight * Luminance(c.rgb)) * dist, 1.0);
}
)";

// The shaft colour is clamped so that 1 - s cannot go negative. A frame value of 0.5 under a shaft
// of 0.5 gives 1 - 0.5 * 0.5 = 0.75, so the shafts brighten without pushing a 0..1 picture past
// white.
constexpr const char* kScreenBlend = R"(
uniform sampler2D _ShaftTex;
uniform vec4 _LightColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec4 s = clamp(texture(_ShaftTex, v_uv) * _LightColor, 0.0, 1.0);
    fragColor = vec4(1.0 - (1.0 - c.rgb) * (1.0 - s.rgb), c.a);
}
)";

// A plain sum with no clamp: 0.8 under a shaft of 0.5 gives 1.3.
constexpr const char* kAddBlend = R"(
uniform sampler2D _ShaftTex;
uniform vec4 _LightColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb + texture(_ShaftTex, v_uv).rgb * _LightColor.rgb, c.a);
}
)";

}  // namespace

void RadialLightShaftEffect::AssignBuiltInShaders() {
    ShaftShader = effect_shaders::Get("Hidden/Screen/LightShafts", [] {
        // OnRenderImage uses the positions in this list: 0 screen blend, 1 smear, 2 marking by
        // depth, 3 marking by sky, 4 additive blend.
        return std::vector<render::ShaderPass>{effect_shaders::Pass(kScreenBlend), effect_shaders::Pass(kSmear),
                                               effect_shaders::Pass(kMarkDepth), effect_shaders::Pass(kMarkSky),
                                               effect_shaders::Pass(kAddBlend)};
    });
    ClearShader = effect_shaders::Get("Hidden/Screen/LightShaftClear", [] {
        return std::vector<render::ShaderPass>{
            effect_shaders::Pass("void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0); }\n")};
    });
}

bool RadialLightShaftEffect::ValidateResources() {
    // Unlike the lens and overlay effects, the requirement passed here follows a setting, so it
    // depends on UseDepthTexture at the time of this call.
    VerifySupport(UseDepthTexture);
    shaftMaterial_ = PrepareMaterial(ShaftShader, shaftMaterial_);
    clearMaterial_ = PrepareMaterial(ClearShader, clearMaterial_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void RadialLightShaftEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !shaftMaterial_ || !clearMaterial_) {
        Graphics::Blit(source, destination);
        return;
    }
    if (UseDepthTexture) RequestDepthTextureMode(engine::DepthTextureDepth);
    // Quarter size is also what an unknown Resolution value gets.
    int divider = 4;
    if (Resolution == static_cast<int>(LightShaftResolution::Half)) divider = 2;
    if (Resolution == static_cast<int>(LightShaftResolution::Full)) divider = 1;

    // Without a light or a camera the shafts radiate from the middle of the screen; z = 0 still
    // counts as in front of the camera below.
    engine::Vector3 v{0.5f, 0.5f, 0.0f};
    engine::Camera* camera = OwnCamera();
    if (LightSource && camera) v = camera->WorldToViewportPoint(LightSource->position());

    // Integer division could reach 0 for a tiny source, so each side is kept at 1 or more.
    const int w = std::max(source->width() / divider, 1);
    const int h = std::max(source->height() / divider, 1);
    engine::Material* m = shaftMaterial_.get();
    RenderTexture* a = RenderTexture::GetTemporary(w, h, 0);
    m->SetVector(light_shaft::BlurRadius, engine::Vector4{1, 1, 0, 0} * ShaftBlurRadius);
    // The fourth component carries MaxRadius to the marking passes; the smear pass reads only x
    // and y.
    m->SetVector(light_shaft::LightPosition, {v.x, v.y, v.z, MaxRadius});
    // Inverted on the way in: a setting of 0.75 reaches the shader as 0.25, so a higher SkyWeight
    // lets less of the non-sky picture start shafts.
    m->SetFloat(light_shaft::SkyWeight, 1.0f - SkyWeight);
    if (!UseDepthTexture) {
        RenderTexture* sky = RenderTexture::GetTemporary(source->width(), source->height(), 0);
        // The skybox clear has to land in this buffer, so it is made the active target first.
        RenderTexture::SetActive(sky);
        if (camera) engine::GL::ClearWithSkybox(false, *camera);
        m->SetTexture(light_shaft::SkyTexture, sky);
        Graphics::Blit(source, a, m, 3);
        // Released only after the marking blit has sampled it.
        RenderTexture::ReleaseTemporary(sky);
    } else {
        Graphics::Blit(source, a, m, 2);
    }
    // This has to come between marking and smearing, because the first smear pass reads the buffer
    // as it stands here.
    DrawEdgeFrame(a, clearMaterial_.get());

    // The clamped value is written back to the public field, so a setting of 9 reads as 4 after a
    // frame.
    BlurIterations = std::clamp(BlurIterations, 1, 4);
    float r = ShaftBlurRadius * (1.0f / 768.0f);
    m->SetVector(light_shaft::BlurRadius, {r, r, 0, 0});
    m->SetVector(light_shaft::LightPosition, {v.x, v.y, v.z, MaxRadius});
    // Every round smears twice, a to b and back, with a growing radius. The factors on
    // ShaftBlurRadius / 768 run 1, 6, 12, 18 for two rounds; the radius set at the end of a round
    // is for the next one. The taps step towards the light, so brightness is drawn out away from
    // it.
    for (int i = 0; i < BlurIterations; ++i) {
        RenderTexture* b = RenderTexture::GetTemporary(w, h, 0);
        Graphics::Blit(a, b, m, 1);
        RenderTexture::ReleaseTemporary(a);
        r = ShaftBlurRadius * (static_cast<float>(i * 2 + 1) * 6.0f) / 768.0f;
        m->SetVector(light_shaft::BlurRadius, {r, r, 0, 0});
        a = RenderTexture::GetTemporary(w, h, 0);
        Graphics::Blit(b, a, m, 1);
        RenderTexture::ReleaseTemporary(b);
        r = ShaftBlurRadius * (static_cast<float>(i * 2 + 2) * 6.0f) / 768.0f;
        m->SetVector(light_shaft::BlurRadius, {r, r, 0, 0});
    }
    // A negative z means the light is behind the camera. Black then makes either blend return the
    // frame unchanged.
    const engine::Color c = v.z >= 0.0f ? engine::Color{LightColor.r * ShaftIntensity, LightColor.g * ShaftIntensity,
                                                        LightColor.b * ShaftIntensity, LightColor.a * ShaftIntensity}
                                        : engine::Color{0, 0, 0, 0};
    m->SetVector(light_shaft::Color, {c.r, c.g, c.b, c.a});
    m->SetTexture(light_shaft::ShaftTexture, a);
    // Any BlendMode other than 0 adds.
    Graphics::Blit(source, destination, m, BlendMode == 0 ? 0 : 4);
    RenderTexture::ReleaseTemporary(a);
}
