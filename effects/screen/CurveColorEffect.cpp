/*
 * Bakes the response curves into three 256-texel-wide lookup textures and grades the frame on the
 * GPU by reading them. ValidateResources creates the materials and ramps, UpdateRamps fills the
 * ramps, and OnRenderImage draws with them, filling them first if that is still pending. A changed
 * curve therefore does not show until UpdateRamps or RefreshRamps runs again, whereas the
 * saturation is handed to the material on each draw.
 */
#include "effects/screen/CurveColorEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/screen/EffectShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {

// The ramps: rows 0, 1, 2 of _RgbTex (and _RgbDepthTex) at v = (row + 0.5) / 4, the depth blend in
// _ZCurve.
const char* kCurves = R"(
vec3 Curves(sampler2D ramp, vec3 c) {
    return vec3(texture(ramp, vec2(c.r, 0.125)).r, texture(ramp, vec2(c.g, 0.375)).r, texture(ramp, vec2(c.b, 0.625)).r);
}
vec3 Saturate(vec3 c, float s) { return mix(vec3(Luminance(c)), c, s); }
)";

// One texel for each 8-bit input level, so x = 128 holds the curve's value at about 128 / 255 =
// 0.502.
std::shared_ptr<engine::Texture2D> MakeRamp(int height) {
    auto ramp = engine::Texture2D::Create(256, height, engine::TextureFormat::ARGB32, false);
    ramp->SetName("ramp");
    return ramp;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Depth curves the scene left unset count as the identity.
float Sample(const std::optional<ResponseCurve>& curve, float t) { return Clamp01(curve ? curve->Evaluate(t) : t); }
}  // namespace

void CurveColorEffect::AssignBuiltInShaders() {
    SimpleShader = effect_shaders::Get("Hidden/Screen/CurveColorSimple", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(std::string(R"(uniform sampler2D _RgbTex;
uniform float _Saturation;)") + kCurves + R"(
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(Saturate(Curves(_RgbTex, c.rgb), _Saturation), c.a);
}
)")};
    });
    // Both curve sets are evaluated for the same colour and mixed by the _ZCurve value at the
    // pixel's depth: 0 gives the near set, 1 the depth set, 0.25 a quarter of the depth set.
    DepthShader = effect_shaders::Get("Hidden/Screen/CurveColorDepth", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(std::string(R"(uniform sampler2D _RgbTex;
uniform sampler2D _RgbDepthTex;
uniform sampler2D _ZCurve;
uniform float _Saturation;)") + kCurves + R"(
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float far = texture(_ZCurve, vec2(clamp(SceneDepth01(v_uv), 0.0, 1.0), 0.5)).r;
    vec3 graded = mix(Curves(_RgbTex, c.rgb), Curves(_RgbDepthTex, c.rgb), far);
    fragColor = vec4(Saturate(graded, _Saturation), c.a);
}
)")};
    });
    // A colour equal to selColor is replaced outright, one at distance 0.15 is mixed half and
    // half, and from 0.3 on it stays as it was.
    SelectiveShader = effect_shaders::Get("Hidden/Screen/CurveColorSelective", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(R"(uniform vec4 selColor;
uniform vec4 targetColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float near = 1.0 - smoothstep(0.0, 0.3, distance(c.rgb, selColor.rgb));
    fragColor = vec4(mix(c.rgb, targetColor.rgb, near), c.a);
}
)")};
    });
}

void CurveColorEffect::Start() {
    ScreenEffectBase::Start();
    rampsPending_ = true;
}

bool CurveColorEffect::ValidateResources() {
    VerifySupport(Mode == CurveColorMode::Advanced);
    simple_ = PrepareMaterial(SimpleShader, simple_);
    depth_ = PrepareMaterial(DepthShader, depth_);
    selective_ = PrepareMaterial(SelectiveShader, selective_);
    // Existing ramps are kept, so a repeated call does not lose the baked samples.
    if (!channelRamp_) channelRamp_ = MakeRamp(4);
    if (!depthChannelRamp_) depthChannelRamp_ = MakeRamp(4);
    if (!depthRamp_) depthRamp_ = MakeRamp(1);
    // With clamping, an input of 1.0 at the texture's edge is not filtered together with the texel
    // for 0 at the other end.
    for (const auto& ramp : {channelRamp_, depthChannelRamp_, depthRamp_}) {
        ramp->SetWrapMode(engine::TextureWrapMode::Clamp);
    }
    if (!Supported) ReportDisabled();
    return Supported;
}

// ValidateResources comes first because it creates the ramps written here.
void CurveColorEffect::UpdateRamps() {
    ValidateResources();
    // All three colour curves are needed: with one unset no texel is written, not even for the
    // depth curves.
    if (RedCurve && GreenCurve && BlueCurve) {
        // Single-precision steps of 1/255 from 0 give exactly 256 samples.
        const float step = 0.003921568859368563f;
        for (float t = 0.0f; t <= 1.0f; t += step) {
            const int x = static_cast<int>(std::floor(t * 255.0f));
            const float r = Clamp01(RedCurve->Evaluate(t)), g = Clamp01(GreenCurve->Evaluate(t)),
                        b = Clamp01(BlueCurve->Evaluate(t));
            channelRamp_->SetPixel(x, 0, {r, r, r, 1});
            channelRamp_->SetPixel(x, 1, {g, g, g, 1});
            channelRamp_->SetPixel(x, 2, {b, b, b, 1});
            const float z = Sample(DepthCurve, t);
            depthRamp_->SetPixel(x, 0, {z, z, z, 1});
            const float dr = Sample(DepthRedCurve, t), dg = Sample(DepthGreenCurve, t), db = Sample(DepthBlueCurve, t);
            depthChannelRamp_->SetPixel(x, 0, {dr, dr, dr, 1});
            depthChannelRamp_->SetPixel(x, 1, {dg, dg, dg, 1});
            depthChannelRamp_->SetPixel(x, 2, {db, db, db, 1});
        }
    }
    // SetPixel edits the CPU-side copy; Apply uploads it for the shaders.
    channelRamp_->Apply();
    depthChannelRamp_->Apply();
    depthRamp_->Apply();
}

void CurveColorEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !simple_ || !depth_ || !selective_) {
        Graphics::Blit(source, destination);
        return;
    }
    // Baking waits for the first draw, and clearing the flag lets later frames reuse the ramps.
    if (rampsPending_) {
        UpdateRamps();
        rampsPending_ = false;
    }
    if (UseDepth) RequestDepthTextureMode(engine::DepthTextureDepth);
    RenderTexture* target = destination;
    // The selective pass reads the graded image, so grading goes to a temporary texture and the
    // second pass writes the destination.
    if (Selective) target = RenderTexture::GetTemporary(source->width(), source->height());
    if (UseDepth) {
        depth_->SetTexture("_RgbTex", channelRamp_);
        depth_->SetTexture("_ZCurve", depthRamp_);
        depth_->SetTexture("_RgbDepthTex", depthChannelRamp_);
        depth_->SetFloat("_Saturation", Saturation);
        Graphics::Blit(source, target, depth_.get(), -1);
    } else {
        simple_->SetTexture("_RgbTex", channelRamp_);
        simple_->SetFloat("_Saturation", Saturation);
        Graphics::Blit(source, target, simple_.get(), -1);
    }
    if (Selective) {
        selective_->SetColor("selColor", SelectiveFromColor);
        selective_->SetColor("targetColor", SelectiveToColor);
        Graphics::Blit(target, destination, selective_.get(), -1);
        RenderTexture::ReleaseTemporary(target);
    }
}
