/*
 * Blurs what lies behind, and optionally in front of, a focal band, and can draw bright spots as
 * bokeh shapes. OnRenderImage turns the focus settings into 0..1 depths, writes a circle of
 * confusion into the frame's alpha, shrinks and blurs that image and composites by it; the
 * foreground then goes through similar steps on the composited result. Alpha thus carries the blur
 * amount from pass to pass. Passes are picked by number, so the lists in AssignBuiltInShaders and
 * the calls must agree. The working textures are members, borrowed between AllocateTextures and
 * ReleaseTextures.
 */
#include "effects/screen/DepthOfFieldEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/common/ScreenMeshCache.h"
#include "effects/screen/BlurCompositeShaders.h"
#include "effects/screen/EffectShaders.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

using engine::GL;
using engine::Graphics;
using engine::RenderTexture;

namespace {
// _CurveParams: (near curve, far curve, half the focal size, focus depth), all in 0..1 depth. The
// circle of confusion is kept in alpha: 0 sharp, 1 fully defocused.
const char* kDofCoc = R"(uniform vec4 _CurveParams;
float BackgroundCoc(float d) { return clamp((d - _CurveParams.w - _CurveParams.z) * _CurveParams.y, 0.0, 1.0); }
float ForegroundCoc(float d) { return clamp((_CurveParams.w - _CurveParams.z - d) * _CurveParams.x, 0.0, 1.0); }
)";
std::string Dof(const char* main) { return std::string(kDofCoc) + main; }

// The weight is the alpha of the full-size frame, not that of the blurred texture, so sharp
// objects keep their outline against a soft background.
const char* kBackgroundComposite = R"(uniform sampler2D _TapLowBackground;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec4 soft = texture(_TapLowBackground, v_uv);
    fragColor = vec4(mix(c.rgb, soft.rgb, clamp(c.a, 0.0, 1.0)), 1.0);
}
)";
const char* kBackgroundShow = R"(uniform sampler2D _TapLowBackground;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(mix(c.rgb * 0.5, vec3(0.0, 0.9, 0.0), c.a), 1.0);
}
)";
// The larger of the pixel's own foreground value and the blurred layer's alpha wins, so softness
// can spill past a near object's outline: own value 0, soft alpha 0.4 and extrude 1.5 give a
// weight of 0.6.
const char* kForegroundComposite = R"(uniform sampler2D _TapLowForeground;
uniform float _ForegroundBlurExtrude;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec4 soft = texture(_TapLowForeground, v_uv);
    float amount = clamp(max(ForegroundCoc(SceneDepth01(v_uv)), soft.a * _ForegroundBlurExtrude), 0.0, 1.0);
    fragColor = vec4(mix(c.rgb, soft.rgb, amount), 1.0);
}
)";
const char* kForegroundShow = R"(uniform sampler2D _TapLowForeground;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(mix(c.rgb * 0.5, vec3(0.9, 0.0, 0.0), ForegroundCoc(SceneDepth01(v_uv))), 1.0);
}
)";
const char* kPrepare = R"(void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb, BackgroundCoc(SceneDepth01(v_uv)));
}
)";
const char* kForegroundBack = R"(void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb, ForegroundCoc(SceneDepth01(v_uv)));
}
)";
const char* kDownsample = R"(uniform vec4 _InvRenderTargetSize;
void main() {
    vec2 t = _InvRenderTargetSize.xy * 0.5;
    fragColor = 0.25 * (texture(_MainTex, v_uv + vec2(t.x, t.y)) + texture(_MainTex, v_uv - vec2(t.x, t.y)) +
                        texture(_MainTex, v_uv + vec2(t.x, -t.y)) + texture(_MainTex, v_uv + vec2(-t.x, t.y)));
}
)";
// Alpha 0 adds nothing to the target's alpha, so the blur amount stored there is kept.
const char* kBokehAdd = "void main() { fragColor = vec4(texture(_MainTex, v_uv).rgb, 0.0); }\n";
// Marks bright spots that stand out of their neighbourhood: (contrast, luminance, keep, 0).
const char* kBokehMark = R"(uniform vec4 _Threshhold;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec2 t = _MainTex_TexelSize.xy * 1.5;
    vec3 around = 0.25 * (texture(_MainTex, v_uv + t).rgb + texture(_MainTex, v_uv - t).rgb +
                          texture(_MainTex, v_uv + vec2(t.x, -t.y)).rgb + texture(_MainTex, v_uv + vec2(-t.x, t.y)).rgb);
    float lum = Luminance(c.rgb);
    bool spot = lum > _Threshhold.y && lum - Luminance(around) > _Threshhold.x;
    fragColor = spot ? vec4(c.rgb, max(c.a, 0.5)) : vec4(0.0);
}
)";

// Blur passes: along _Offsets, weighting each tap by how defocused it is (alpha).
std::string WeightedBlur(int taps) {
    // The centre weighs 1 and each neighbour its alpha, at least 0.05, so sharp pixels bleed
    // little into the blur and the total is never below 1. The count is for one side: 4 means nine
    // samples, 2 means five. Alpha is averaged with the colour because later passes read it.
    return std::string(R"(uniform vec4 _Offsets;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec4 sum = c;
    float total = 1.0;
    const int N = )") + std::to_string(taps) + R"(;
    for (int i = 1; i <= N; ++i) {
        vec2 o = _Offsets.xy * float(i);
        vec4 a = texture(_MainTex, v_uv + o), b = texture(_MainTex, v_uv - o);
        float wa = max(a.a, 0.05), wb = max(b.a, 0.05);
        sum += a * wa + b * wb;
        total += wa + wb;
    }
    fragColor = sum / total;
}
)";
}
// A low alpha of 0.25 mixes both levels evenly; from 0.5 on only the low one is used.
const char* kDefocusCombine = R"(uniform sampler2D _TapLow;
uniform sampler2D _TapMedium;
void main() {
    vec4 medium = texture(_TapMedium, v_uv);
    vec4 low = texture(_TapLow, v_uv);
    fragColor = mix(medium, low, clamp(low.a * 2.0, 0.0, 1.0));
}
)";
// a_uv2 selects the _Source texel a quad stands for, and a_uv its corner, mapped from 0..1 to
// -1..1 and scaled by _ArScale. The size test relies on kBokehMark, which gives spots an alpha of
// at least 0.5 and everything else 0.
const char* kBokehVertex = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_uv2;
uniform mat4 u_viewProj;
uniform sampler2D _Source;
uniform vec4 _Source_TexelSize;
uniform vec4 _ArScale;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_uv2;
void main() {
    vec4 spot = textureLod(_Source, a_uv2 + _Source_TexelSize.xy * 0.5, 0.0);
    // Cells without a marked spot collapse to nothing.
    float size = spot.a > 0.0 ? 1.0 : 0.0;
    vec2 corner = (a_uv * 2.0 - 1.0) * _ArScale.xy * size;
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_color = spot;
    gl_Position = u_viewProj * vec4(a_position.xy + corner, 0.0, 1.0);
}
)";
const char* kBokehFragment = R"(uniform float _Intensity;
void main() {
    fragColor = vec4(texture(_MainTex, v_uv).rgb * v_color.rgb * _Intensity * 4.0, 1.0);
}
)";

// Leaves the target bound, which DrawBokeh needs for the mesh draws that follow. Colour is
// cleared, depth is not.
void Clear(RenderTexture* target, engine::Color color) {
    Graphics::SetRenderTarget(target);
    GL::Clear(false, true, color);
}
}  // namespace

void DepthOfFieldEffect::AssignBuiltInShaders() {
    using effect_shaders::CopyPass;
    using effect_shaders::Pass;
    // The position in this list is the pass number given to Blit: 0 and 4 composite, 1 and 2
    // visualise, 3 and 5 store the circle of confusion, 8 adds bokeh and 11 marks spots. Adding or
    // removing an entry, even a copy pass, shifts the numbers after it.
    DofShader = effect_shaders::Get("Hidden/Screen/DepthOfField", [] {
        return std::vector<render::ShaderPass>{
            Pass(Dof(kBackgroundComposite)), Pass(Dof(kForegroundShow)), Pass(Dof(kBackgroundShow)),
            Pass(Dof(kPrepare)),             Pass(Dof(kForegroundComposite)), Pass(Dof(kForegroundBack)),
            Pass(kDownsample),               CopyPass(),                  Pass(kBokehAdd, render::BlendMode::Additive),
            CopyPass(),                      CopyPass(),                  Pass(kBokehMark)};
    });
    // Passes 0 and 1 blur the low texture with nine samples, 2 and 4 the medium one with five, and
    // 3 combines the two levels.
    BlurShader = effect_shaders::Get("Hidden/Screen/DepthOfFieldBlur", [] {
        return std::vector<render::ShaderPass>{Pass(WeightedBlur(4)), Pass(WeightedBlur(4)), Pass(WeightedBlur(2)),
                                               Pass(kDefocusCombine), Pass(WeightedBlur(2))};
    });
    BokehShader = effect_shaders::Get("Hidden/Screen/DepthOfFieldBokeh", [] {
        return std::vector<render::ShaderPass>{
            effect_shaders::PassWithVertex(kBokehVertex, kBokehFragment, render::BlendMode::Additive)};
    });
    if (!BokehTexture) BokehTexture = MakeBokehShape(32);
}

std::shared_ptr<engine::Texture> DepthOfFieldEffect::MakeBokehShape(int side) {
    auto shape = engine::Texture2D::Create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distances are taken at texel centres on a -1..1 scale. The disc is full up to radius
            // 0.75 and then fades: radius 0.875 gives (1 - 0.875) * 4 = 0.5, and from radius 1
            // outwards the value is 0.
            const float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
            const float v = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
            shape->SetPixel(x, y, {v, v, v, v});
        }
    shape->Apply();
    return shape;
}

void DepthOfFieldEffect::OnEnable() { RequestDepthTextureMode(engine::DepthTextureDepth); }

void DepthOfFieldEffect::OnDisable() { ScreenQuadMeshCache::Cleanup(); }

bool DepthOfFieldEffect::ValidateResources() {
    VerifySupport(true);
    BlurMaterial = PrepareMaterial(BlurShader, BlurMaterial);
    DofMaterial = PrepareMaterial(DofShader, DofMaterial);
    // An absent bokeh shader counts as unsupported.
    BokehSupported = BokehShader && BokehShader->isSupported();
    if (BokehEnabled && BokehSupported && BokehShader) BokehMaterial = PrepareMaterial(BokehShader, BokehMaterial);
    if (!Supported) ReportDisabled();
    return Supported;
}

// Projects a point straight ahead and scales its depth by the clip range: with near 1, far 101 and
// distance 21, the point is 20 ahead, giving 20 / 100 = 0.2. A missing camera or an empty range
// gives 0.
float DepthOfFieldEffect::DistanceToDepth01(float distance) const {
    engine::Camera* camera = OwnCamera();
    if (!camera) return 0.0f;
    const engine::Transform* t = transform();
    const engine::Vector3 point = t->position() + t->forward() * (distance - camera->nearClipPlane());
    const float range = camera->farClipPlane() - camera->nearClipPlane();
    return range > 0 ? camera->WorldToViewportPoint(point).z / range : 0.0f;
}

int DepthOfFieldEffect::GetMediumDivider() const {
    return ResolutionLevel == DepthOfFieldResolution::Medium || ResolutionLevel == DepthOfFieldResolution::Low ? 2 : 1;
}

// Takes GetMediumDivider's result: High goes from 1 to 2, Medium stays at 2 and Low goes from 2 to
// 4.
int DepthOfFieldEffect::GetLowDivider(int divider) const {
    if (ResolutionLevel == DepthOfFieldResolution::High) divider *= 2;
    if (ResolutionLevel == DepthOfFieldResolution::Low) divider *= 2;
    return divider;
}

void DepthOfFieldEffect::AllocateTextures(bool blurForeground, RenderTexture* source, int divider, int lowDivider) {
    const int w = source->width(), h = source->height();
    // Dividers of 0 or less count as 1.
    divider = std::max(divider, 1);
    lowDivider = std::max(lowDivider, 1);
    const int bokehDivider = lowDivider * std::max(BokehDownsample, 1);
    ForegroundTexture = blurForeground ? RenderTexture::GetTemporary(w, h) : nullptr;
    MediumTexture = RenderTexture::GetTemporary(w / divider, h / divider);
    DefocusTexture = RenderTexture::GetTemporary(w / divider, h / divider);
    LowTexture = RenderTexture::GetTemporary(w / lowDivider, h / lowDivider);
    BokehSourceTexture = nullptr;
    BokehMarkTexture = nullptr;
    if (BokehEnabled) {
        BokehSourceTexture = RenderTexture::GetTemporary(w / bokehDivider, h / bokehDivider, 0,
                                                         engine::RenderTextureFormat::ARGBHalf);
        BokehMarkTexture = RenderTexture::GetTemporary(w / bokehDivider, h / bokehDivider, 0,
                                                       engine::RenderTextureFormat::ARGBHalf);
        BokehSourceTexture->SetFilterMode(engine::FilterMode::Bilinear);
        BokehMarkTexture->SetFilterMode(engine::FilterMode::Bilinear);
        Clear(BokehMarkTexture, engine::Color(0, 0, 0, 0));
    }
    for (RenderTexture* t : {source, DefocusTexture, MediumTexture, LowTexture, ForegroundTexture})
        if (t) t->SetFilterMode(engine::FilterMode::Bilinear);
}

// Textures that were not needed are null and skipped. The members keep their pointers, so they
// must not be used after this call until AllocateTextures has assigned all six again.
void DepthOfFieldEffect::ReleaseTextures() {
    for (RenderTexture* t : {ForegroundTexture, DefocusTexture, MediumTexture, LowTexture, BokehSourceTexture, BokehMarkTexture})
        if (t) RenderTexture::ReleaseTemporary(t);
}

void DepthOfFieldEffect::Downsample(RenderTexture* from, RenderTexture* to) {
    DofMaterial->SetVector("_InvRenderTargetSize",
                           {1.0f / (1.0f * to->width()), 1.0f / (1.0f * to->height()), 0, 0});
    Graphics::Blit(from, to, DofMaterial.get(), DownsamplePass);
}

void DepthOfFieldEffect::BlurStep(RenderTexture* from, RenderTexture* to, int pass, float x, float y) {
    BlurMaterial->SetVector("_Offsets", {x, y, 0, 0});
    Graphics::Blit(from, to, BlurMaterial.get(), pass);
}

// Blurs vertically, horizontally and along both diagonals, swapping between temp and to. The input
// is read in the first step only, so from and to may be the same texture, but temp must be a
// different one.
void DepthOfFieldEffect::BlurFourDirections(RenderTexture* from, RenderTexture* to, int pass, float spread,
                                            RenderTexture* temp) {
    const float s = spread, b = TexelBase, a = AspectRatio;
    BlurStep(from, temp, pass, 0, s * b);
    BlurStep(temp, to, pass, s / a * b, 0);
    BlurStep(to, temp, pass, s / a * b, s * b);
    BlurStep(temp, to, pass, s / a * b, -s * b);
}

// The level sets the number of passes: two up to level 1, four at 2, six above. The number is even
// in each case, so the result lands in to, and as the first pass writes temp, callers may blur a
// texture in place.
void DepthOfFieldEffect::Blur(RenderTexture* from, RenderTexture* to, int level, int pass, float spread) {
    RenderTexture* temp = RenderTexture::GetTemporary(to->width(), to->height());
    const float s = spread, b = TexelBase, a = AspectRatio;
    if (level > 1) {
        BlurFourDirections(from, to, pass, spread, temp);
        if (level > 2) {
            BlurStep(to, temp, pass, 0, s * b);
            BlurStep(temp, to, pass, s / a * b, 0);
        }
    } else {
        BlurStep(from, temp, pass, 0, s * b);
        BlurStep(temp, to, pass, s / a * b, 0);
    }
    RenderTexture::ReleaseTemporary(temp);
}

void DepthOfFieldEffect::BlurForeground(RenderTexture* from, RenderTexture* to, int level, int pass, float spread) {
    BlurMaterial->SetTexture("_TapHigh", from);
    Blur(from, to, level, pass, spread);
}

void DepthOfFieldEffect::DrawBokeh(RenderTexture* mark, RenderTexture* quadsTarget, RenderTexture* finalTarget) {
    if (!BokehMaterial || !mark || !quadsTarget) return;
    auto& meshes = ScreenQuadMeshCache::GetMeshes(quadsTarget->width(), quadsTarget->height());
    Clear(quadsTarget, engine::Color(0, 0, 0, 0));
    GL::PushMatrix();
    GL::LoadIdentity();
    // Point filtering makes a quad read a single mark texel; with blending, alpha from a marked
    // neighbour could open quads for unmarked cells.
    mark->SetFilterMode(engine::FilterMode::Point);
    const float ar = (mark->width() * 1.0f) / (mark->height() * 1.0f);
    // Half the side of a quad in clip units: the first term is one mark texel (2 / 240 for a width
    // of 240), the second grows with the blur radius. Multiplying y by the aspect keeps the quads
    // square on screen.
    const float size = 2.0f / (1.0f * mark->width()) + BokehScale * MaxBlurSpread * BokehBlurBoost * TexelBase;
    BokehMaterial->SetTexture("_Source", mark);
    BokehMaterial->SetTexture("_MainTex", BokehTexture);
    BokehMaterial->SetVector("_ArScale", {size, size * ar, 0.5f, 0.5f * ar});
    BokehMaterial->SetFloat("_Intensity", BokehIntensity);
    // SetPass applies the material as it stands, so it follows the uniforms and precedes the
    // draws.
    BokehMaterial->SetPass(0);
    for (const auto& mesh : meshes)
        if (mesh) Graphics::DrawMeshNow(*mesh, engine::Matrix4x4::identity());
    GL::PopMatrix();
    Graphics::Blit(quadsTarget, finalTarget, DofMaterial.get(), 8);
    mark->SetFilterMode(engine::FilterMode::Bilinear);
}

void DepthOfFieldEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    engine::Camera* camera = OwnCamera();
    if (!ReadyToDraw() || !BlurMaterial || !DofMaterial || !camera) {
        Graphics::Blit(source, destination);
        return;
    }
    if (FocusSmoothness < 0.1f) FocusSmoothness = 0.1f;
    // Stored in the member because AllocateTextures reads it to decide whether the bokeh textures
    // exist.
    BokehEnabled = BokehEnabled && BokehSupported;
    const float boost = BokehEnabled ? BokehBlurBoost : 1.0f;
    bool blurForeground = static_cast<int>(LayerMode) > 1;
    const float range = camera->farClipPlane() - camera->nearClipPlane();
    // The focal range becomes a share of the clip range: 5 units out of 100 give 0.05, half of
    // which goes to each side of the focus below.
    const float focalSize = range > 0 ? FocusRange / range : 0.0f;
    auto targetDepth = [&] {
        const float far = camera->farClipPlane();
        return far != 0 ? camera->WorldToViewportPoint(FocusTarget->position()).z / far : 0.0f;
    };
    if (SimpleFocus) {
        FocusDistance01 = FocusTarget ? targetDepth() : DistanceToDepth01(FocusDistance);
        // In simple mode the falloff scales with the focus depth: depth 0.2 and smoothness 0.5
        // give 0.1, passed on as its reciprocal 10, so the blur is complete 0.1 beyond the focal
        // band.
        NearCurveInUse = FocusDistance01 * FocusSmoothness;
        FarCurveInUse = NearCurveInUse;
    } else {
        FocusDistance01 = FocusTarget ? targetDepth() : DistanceToDepth01(FocusDepth);
        NearCurveInUse = NearCurve;
        FarCurveInUse = FarCurve;
    }
    blurForeground = blurForeground && FocusDistance > camera->nearClipPlane() + engine::Mathf::Epsilon;
    AspectRatio = (1.0f * source->width()) / (1.0f * source->height());
    TexelBase = 1.0f / 512.0f;

    // The reciprocal curves of the simple mode: a focus at depth 0 gives a curve of 0, taken as sharp.
    auto inverse = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
    DofMaterial->SetFloat("_ForegroundBlurExtrude", ForegroundExtrude);
    DofMaterial->SetVector("_CurveParams", {SimpleFocus ? inverse(NearCurveInUse) : NearCurveInUse,
                                            SimpleFocus ? inverse(FarCurveInUse) : FarCurveInUse, focalSize * 0.5f,
                                            FocusDistance01});
    DofMaterial->SetVector("_InvRenderTargetSize",
                           {1.0f / (1.0f * source->width()), 1.0f / (1.0f * source->height()), 0, 0});

    const int divider = GetMediumDivider();
    const int lowDivider = GetLowDivider(divider);
    AllocateTextures(blurForeground, source, divider, lowDivider);

    // Pass 3 puts the background circle of confusion into the frame's alpha, from where the
    // weighted blurs and the composite below take it.
    Graphics::Blit(source, source, DofMaterial.get(), 3);
    Downsample(source, MediumTexture);
    Blur(MediumTexture, MediumTexture, 1, 4, MaxBlurSpread);

    const bool backgroundBokeh = BokehEnabled && (BokehLayers & BokehBackground);
    if (backgroundBokeh) {
        DofMaterial->SetVector("_Threshhold", {BokehContrastThreshold, BokehLuminanceThreshold, 0.95f, 0});
        Graphics::Blit(MediumTexture, BokehMarkTexture, DofMaterial.get(), 11);
        Graphics::Blit(MediumTexture, LowTexture);
        Blur(LowTexture, LowTexture, BlurLevel, 0, MaxBlurSpread * boost);
    } else {
        Downsample(MediumTexture, LowTexture);
        Blur(LowTexture, LowTexture, BlurLevel, 0, MaxBlurSpread);
    }
    BlurMaterial->SetTexture("_TapLow", LowTexture);
    BlurMaterial->SetTexture("_TapMedium", MediumTexture);
    // The source is null because this pass reads only _TapLow and _TapMedium.
    Graphics::Blit(nullptr, DefocusTexture, BlurMaterial.get(), 3);
    // The shapes enter the defocus texture before compositing, so they show only where the frame's
    // alpha calls for blur.
    if (backgroundBokeh) DrawBokeh(BokehMarkTexture, BokehSourceTexture, DefocusTexture);

    DofMaterial->SetTexture("_TapLowBackground", DefocusTexture);
    DofMaterial->SetTexture("_TapMedium", MediumTexture);
    Graphics::Blit(source, blurForeground ? ForegroundTexture : destination, DofMaterial.get(), Visualize ? 2 : 0);

    if (blurForeground) {
        // From here source is a working texture: the background composite with the foreground
        // value in alpha, no longer the incoming picture.
        Graphics::Blit(ForegroundTexture, source, DofMaterial.get(), 5);
        Downsample(source, MediumTexture);
        BlurForeground(MediumTexture, MediumTexture, 1, 2, MaxBlurSpread);
        const bool foregroundBokeh = BokehEnabled && (BokehLayers & BokehForeground);
        if (foregroundBokeh) {
            // The mark texture can be reused because the background's quads are already drawn. The
            // contrast threshold is halved here, so 0.2 becomes 0.1.
            DofMaterial->SetVector("_Threshhold", {BokehContrastThreshold * 0.5f, BokehLuminanceThreshold, 0, 0});
            Graphics::Blit(MediumTexture, BokehMarkTexture, DofMaterial.get(), 11);
            Graphics::Blit(MediumTexture, LowTexture);
            BlurForeground(LowTexture, LowTexture, BlurLevel, 1, MaxBlurSpread * boost);
        } else {
            BlurForeground(MediumTexture, LowTexture, BlurLevel, 1, MaxBlurSpread);
        }
        Graphics::Blit(LowTexture, DefocusTexture);
        DofMaterial->SetTexture("_TapLowForeground", DefocusTexture);
        Graphics::Blit(source, destination, DofMaterial.get(), Visualize ? 1 : 4);
        // Foreground shapes are added to the finished picture, so the composite's blur weight does
        // not dim them.
        if (foregroundBokeh) DrawBokeh(BokehMarkTexture, BokehSourceTexture, destination);
    }
    ReleaseTextures();
}
