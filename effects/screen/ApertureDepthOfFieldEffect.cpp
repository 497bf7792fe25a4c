#include "effects/screen/ApertureDepthOfFieldEffect.h"

#include <algorithm>
#include <array>

#include "effects/screen/DepthOfFieldEffect.h"
#include "effects/screen/EffectShaders.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ComputeBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {
// _CurveParams: (1, focus size, aperture / 10, focus depth); the circle of confusion grows with the
// distance from the focus band and the aperture, kept in alpha.
const char* kCoc = R"(uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Coc(float d) {
    float off = abs(d - _CurveParams.w) - _CurveParams.y;
    return clamp(off * _CurveParams.z * 4.0, 0.0, 1.0);
}
float NearCoc(float d) { return clamp((_CurveParams.w - _CurveParams.y - d) * _CurveParams.z * 4.0, 0.0, 1.0); }
vec4 Tap(vec2 uv) { return texture(_MainTex, uv); }
)";
std::string Main(const std::string& body) { return std::string(kCoc) + body; }

const std::string kPrepare = "void main() { vec4 c = Tap(v_uv); fragColor = vec4(c.rgb, Coc(SceneDepth01(v_uv))); }\n";
const std::string kPrepareOverlap = R"(void main() {
    vec4 c = Tap(v_uv);
    fragColor = vec4(c.rgb, max(Coc(SceneDepth01(v_uv)), texture(_FgOverlap, v_uv).a));
}
)";
// Taps along _Offsets.xy (texels), weighted by their own circle of confusion.
const std::string kDirectional = R"(void main() {
    vec4 c = Tap(v_uv);
    vec4 sum = c * max(c.a, 0.05);
    float total = max(c.a, 0.05);
    for (int i = 1; i <= 4; ++i) {
        vec2 o = _Offsets.xy * _MainTex_TexelSize.xy * float(i) * 0.5;
        vec4 a = Tap(v_uv + o), b = Tap(v_uv - o);
        sum += a * max(a.a, 0.05) + b * max(b.a, 0.05);
        total += max(a.a, 0.05) + max(b.a, 0.05);
    }
    fragColor = sum / total;
}
)";
const std::string kNearMerge = "void main() { vec4 n = Tap(v_uv); fragColor = vec4(n.rgb, clamp(n.a * 2.0, 0.0, 1.0)); }\n";
const std::string kNearCopy = R"(void main() {
    vec4 c = Tap(v_uv);
    fragColor = vec4(c.rgb, NearCoc(SceneDepth01(v_uv)));
}
)";
const std::string kDownsample = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * 0.5;
    fragColor = 0.25 * (Tap(v_uv + t) + Tap(v_uv - t) + Tap(v_uv + vec2(t.x, -t.y)) + Tap(v_uv + vec2(-t.x, t.y)));
}
)";
const std::string kComposite = R"(void main() {
    vec4 c = Tap(v_uv);
    vec4 soft = texture(_LowRez, v_uv);
    fragColor = vec4(mix(c.rgb, soft.rgb, clamp(max(c.a, soft.a), 0.0, 1.0)), 1.0);
}
)";
// A disc of taps scaled by the blur width (_Offsets.y) and the pixel's circle of confusion.
std::string Disc(int taps) {
    return R"(void main() {
    vec4 c = Tap(v_uv);
    vec4 sum = c;
    float total = 1.0;
    const int N = )" + std::to_string(taps) + R"(;
    float radius = _Offsets.y * c.a;
    for (int i = 0; i < N; ++i) {
        float a = float(i) * 2.3999632;
        float r = sqrt((float(i) + 0.5) / float(N)) * radius;
        vec4 s = Tap(v_uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
        float w = s.a >= c.a * 0.5 ? 1.0 : s.a;
        sum += s * w;
        total += w;
    }
    fragColor = sum / total;
}
)";
}
const std::string kVisualise = R"(void main() {
    vec4 c = Tap(v_uv);
    float d = SceneDepth01(v_uv);
    float coc = Coc(d);
    vec3 tint = d < _CurveParams.w ? vec3(0.2, 0.2, 1.0) : vec3(1.0, 0.2, 0.2);
    fragColor = vec4(mix(c.rgb * 0.5 + vec3(0.0, 0.3, 0.0), tint, coc), 1.0);
}
)";
const std::string kSmallBlur = R"(void main() {
    vec2 o = _Offsets.xy * _MainTex_TexelSize.xy;
    fragColor = 0.4 * Tap(v_uv) + 0.3 * (Tap(v_uv + o) + Tap(v_uv - o));
}
)";
const std::string kCopy = "void main() { fragColor = Tap(v_uv); }\n";
}  // namespace

ApertureDepthOfFieldEffect::ApertureDepthOfFieldEffect() = default;
ApertureDepthOfFieldEffect::~ApertureDepthOfFieldEffect() = default;

void ApertureDepthOfFieldEffect::AssignBuiltInShaders() {
    MainShader = effect_shaders::Get("Hidden/Screen/ApertureDepthOfField", [] {
        using effect_shaders::Pass;
        std::array<std::string, 22> programs;
        programs.fill(kCopy);
        programs[0] = kPrepare;
        programs[2] = kDirectional;
        programs[3] = kNearMerge;
        programs[4] = kNearCopy;
        programs[5] = kDirectional;
        programs[6] = kDownsample;
        programs[9] = kComposite;
        programs[11] = Disc(8);
        programs[12] = kComposite;
        programs[13] = kPrepareOverlap;
        programs[15] = kDownsample;
        programs[16] = kVisualise;
        programs[17] = Disc(24);
        programs[18] = kComposite;
        programs[19] = kSmallBlur;
        programs[21] = kDirectional;
        std::vector<render::ShaderPass> passes;
        for (std::size_t i = 0; i < programs.size(); ++i)
            passes.push_back(Pass(Main(programs[i]), i == 3 ? render::BlendMode::Alpha : render::BlendMode::Off));
        return passes;
    });
    // The point programs need a compute-class device; here they only copy, and such a device builds
    // them from its own set.
    PointShader = effect_shaders::Get("Hidden/Screen/AperturePoints", [] {
        return std::vector<render::ShaderPass>{effect_shaders::CopyPass(), effect_shaders::CopyPass(),
                                               effect_shaders::CopyPass()};
    });
    if (!PointTexture) PointTexture = DepthOfFieldEffect::MakeBokehShape(32);
}

void ApertureDepthOfFieldEffect::OnEnable() { RequestDepthTextureMode(engine::DepthTextureDepth); }

void ApertureDepthOfFieldEffect::OnDisable() {
    ReleaseBuffers();
    MainMaterial.reset();
    PointMaterial.reset();
}

bool ApertureDepthOfFieldEffect::ValidateResources() {
    VerifySupport(true);
    MainMaterial = PrepareMaterial(MainShader, MainMaterial);
    if (ComputeCapable && BlurKind == ApertureBlurKind::PointBokeh) {
        PointMaterial = PrepareMaterial(PointShader, PointMaterial);
        CreateBuffers();
    }
    if (!Supported) ReportDisabled();
    return Supported;
}

void ApertureDepthOfFieldEffect::CreateBuffers() {
    if (!ArgsBuffer) {
        ArgsBuffer = std::make_unique<engine::ComputeBuffer>(1, 16, engine::ComputeBuffer::IndirectArguments);
        const std::int32_t args[4] = {0, 1, 0, 0};
        ArgsBuffer->SetData(args);
    }
    if (!PointBuffer)
        PointBuffer = std::make_unique<engine::ComputeBuffer>(MaxPoints, PointRecordBytes, engine::ComputeBuffer::Append);
}

void ApertureDepthOfFieldEffect::ReleaseBuffers() {
    if (ArgsBuffer) ArgsBuffer->Release();
    if (PointBuffer) PointBuffer->Release();
    ArgsBuffer.reset();
    PointBuffer.reset();
}

float ApertureDepthOfFieldEffect::DistanceToDepth01(float distance) const {
    engine::Camera* camera = OwnCamera();
    if (!camera) return 0.0f;
    const engine::Transform* t = transform();
    const engine::Vector3 point = t->position() + t->forward() * (distance - camera->nearClipPlane());
    const float range = camera->farClipPlane() - camera->nearClipPlane();
    return range > 0 ? camera->WorldToViewportPoint(point).z / range : 0.0f;
}

void ApertureDepthOfFieldEffect::Offsets(float x, float y, float z, float w) {
    MainMaterial->SetVector("_Offsets", {x, y, z, w});
}

void ApertureDepthOfFieldEffect::PrepareSource(RenderTexture* fromTo, bool dilateForeground) {
    MainMaterial->SetTexture("_FgOverlap", static_cast<engine::Texture*>(nullptr));
    if (NearBlur && dilateForeground) {
        RenderTexture* t2 = RenderTexture::GetTemporary(fromTo->width() / 2, fromTo->height() / 2, 0, fromTo->format());
        Graphics::Blit(fromTo, t2, MainMaterial.get(), 4);
        const float fg = BlurWidth * ForegroundOverlap;
        Offsets(0, fg, 0, fg);
        RenderTexture* t1 = RenderTexture::GetTemporary(t2->width(), t2->height(), 0, fromTo->format());
        Graphics::Blit(t2, t1, MainMaterial.get(), 2);
        RenderTexture::ReleaseTemporary(t2);
        Offsets(fg, 0, 0, fg);
        t2 = RenderTexture::GetTemporary(t1->width(), t1->height(), 0, fromTo->format());
        Graphics::Blit(t1, t2, MainMaterial.get(), 2);
        RenderTexture::ReleaseTemporary(t1);
        MainMaterial->SetTexture("_FgOverlap", t2);
        fromTo->MarkRestoreExpected();
        Graphics::Blit(fromTo, fromTo, MainMaterial.get(), 13);
        RenderTexture::ReleaseTemporary(t2);
    } else {
        Graphics::Blit(fromTo, fromTo, MainMaterial.get(), 0);
    }
}

void ApertureDepthOfFieldEffect::DrawPoints(RenderTexture* target, int pass, float width, float height) {
    Graphics::SetRenderTarget(target);
    engine::ComputeBuffer::CopyCount(*PointBuffer, *ArgsBuffer, 0);
    PointMaterial->SetBuffer("pointBuffer", PointBuffer.get());
    PointMaterial->SetTexture("_MainTex", PointTexture);
    PointMaterial->SetVector("_Screen", {1.0f / (1.0f * width), 1.0f / (1.0f * height), BlurWidth, 0});
    PointMaterial->SetPass(pass);
    Graphics::DrawProceduralIndirect(Graphics::PointTopology, *ArgsBuffer, 0);
}

void ApertureDepthOfFieldEffect::PointBokehHighResolution(RenderTexture* source, RenderTexture* destination) {
    const int w = source->width(), h = source->height();
    const auto format = source->format();
    RenderTexture* lowA = RenderTexture::GetTemporary(w, h, 0, format);
    RenderTexture* result = RenderTexture::GetTemporary(w, h, 0, format);
    PrepareSource(source, false);
    RenderTexture* s1 = RenderTexture::GetTemporary(w / 2, h / 2, 0, format);
    RenderTexture* s2 = RenderTexture::GetTemporary(w / 2, h / 2, 0, format);
    Graphics::Blit(source, s1, MainMaterial.get(), 15);
    Offsets(0, 1.5f, 0, 1.5f);
    Graphics::Blit(s1, s2, MainMaterial.get(), 19);
    Offsets(1.5f, 0, 0, 1.5f);
    Graphics::Blit(s2, s1, MainMaterial.get(), 19);
    if (NearBlur) Graphics::Blit(source, s2, MainMaterial.get(), 4);
    PointMaterial->SetTexture("_LowRez", s1);
    PointMaterial->SetFloat("_SpawnHeuristic", PointSpawnHeuristic);
    PointMaterial->SetVector("_BokehParams", {PointScale, PointIntensity, std::clamp(PointThreshold, 0.005f, 4.0f), BlurWidth});
    PointMaterial->SetTexture("_FgCocMask", NearBlur ? s2 : nullptr);
    Graphics::SetRandomWriteTarget(1, PointBuffer.get());
    PointBuffer->SetAppendCount(0);
    Graphics::Blit(source, lowA, PointMaterial.get(), 0);
    Graphics::ClearRandomWriteTargets();
    const float fgDist = BlurWidth * ForegroundOverlap;
    if (NearBlur) {
        Offsets(0, fgDist, 0, fgDist);
        Graphics::Blit(s2, s1, MainMaterial.get(), 2);
        Offsets(fgDist, 0, 0, fgDist);
        Graphics::Blit(s1, s2, MainMaterial.get(), 2);
        Graphics::Blit(s2, lowA, MainMaterial.get(), 3);
    }
    Graphics::Blit(lowA, result, MainMaterial.get(), 20);
    Offsets(BlurWidth, 0, 0, BlurWidth);
    Graphics::Blit(lowA, source, MainMaterial.get(), 5);
    Offsets(0, BlurWidth, 0, BlurWidth);
    Graphics::Blit(source, result, MainMaterial.get(), 21);
    DrawPoints(result, 2, static_cast<float>(w), static_cast<float>(h));
    Graphics::Blit(result, destination);
    for (RenderTexture* t : {lowA, result, s1, s2}) RenderTexture::ReleaseTemporary(t);
}

void ApertureDepthOfFieldEffect::PointBokeh(RenderTexture* source, RenderTexture* destination) {
    const int w = source->width(), h = source->height();
    const auto format = source->format();
    RenderTexture* lowA = RenderTexture::GetTemporary(w / 2, h / 2, 0, format);
    RenderTexture* lowB = RenderTexture::GetTemporary(w / 2, h / 2, 0, format);
    const float fgDist = BlurWidth * ForegroundOverlap;
    PrepareSource(source, false);
    source->SetFilterMode(engine::FilterMode::Bilinear);
    Graphics::Blit(source, lowA, MainMaterial.get(), 6);
    RenderTexture* s1 = RenderTexture::GetTemporary(lowA->width() / 2, lowA->height() / 2, 0, lowA->format());
    RenderTexture* s2 = RenderTexture::GetTemporary(lowA->width() / 2, lowA->height() / 2, 0, lowA->format());
    Graphics::Blit(lowA, s1, MainMaterial.get(), 15);
    Offsets(0, 1.5f, 0, 1.5f);
    Graphics::Blit(s1, s2, MainMaterial.get(), 19);
    Offsets(1.5f, 0, 0, 1.5f);
    Graphics::Blit(s2, s1, MainMaterial.get(), 19);
    RenderTexture* nearTexture = nullptr;
    if (NearBlur) {
        nearTexture = RenderTexture::GetTemporary(w / 2, h / 2, 0, format);
        Graphics::Blit(source, nearTexture, MainMaterial.get(), 4);
    }
    PointMaterial->SetTexture("_LowRez", s1);
    PointMaterial->SetFloat("_SpawnHeuristic", PointSpawnHeuristic);
    PointMaterial->SetVector("_BokehParams", {PointScale, PointIntensity, std::clamp(PointThreshold, 0.005f, 4.0f), BlurWidth});
    PointMaterial->SetTexture("_FgCocMask", nearTexture);
    Graphics::SetRandomWriteTarget(1, PointBuffer.get());
    PointBuffer->SetAppendCount(0);
    Graphics::Blit(lowA, lowB, PointMaterial.get(), 0);
    Graphics::ClearRandomWriteTargets();
    RenderTexture::ReleaseTemporary(s1);
    RenderTexture::ReleaseTemporary(s2);
    if (NearBlur) {
        Offsets(0, fgDist, 0, fgDist);
        Graphics::Blit(nearTexture, lowA, MainMaterial.get(), 2);
        Offsets(fgDist, 0, 0, fgDist);
        Graphics::Blit(lowA, nearTexture, MainMaterial.get(), 2);
        Graphics::Blit(nearTexture, lowB, MainMaterial.get(), 3);
    }
    Offsets(BlurWidth, 0, 0, BlurWidth);
    Graphics::Blit(lowB, lowA, MainMaterial.get(), 5);
    Offsets(0, BlurWidth, 0, BlurWidth);
    Graphics::Blit(lowA, lowB, MainMaterial.get(), 5);
    DrawPoints(lowB, 1, static_cast<float>(lowB->width()), static_cast<float>(lowB->height()));
    MainMaterial->SetTexture("_LowRez", lowB);
    MainMaterial->SetTexture("_FgOverlap", nearTexture);
    const float k = (1.0f * source->width()) / (1.0f * lowB->width()) * BlurWidth;
    Offsets(k, k, k, k);
    Graphics::Blit(source, destination, MainMaterial.get(), 9);
    if (nearTexture) RenderTexture::ReleaseTemporary(nearTexture);
    RenderTexture::ReleaseTemporary(lowA);
    RenderTexture::ReleaseTemporary(lowB);
}

void ApertureDepthOfFieldEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    engine::Camera* camera = OwnCamera();
    if (!ReadyToDraw() || !MainMaterial || !camera) {
        Graphics::Blit(source, destination);
        return;
    }
    Aperture = std::max(Aperture, 0.0f);
    MaxBlurSize = std::max(MaxBlurSize, 0.1f);
    FocusSize = std::clamp(FocusSize, 0.0f, 2.0f);
    BlurWidth = MaxBlurSize;
    if (FocusTarget) {
        const float far = camera->farClipPlane();
        FocusDistance01 = far != 0 ? camera->WorldToViewportPoint(FocusTarget->position()).z / far : 0.0f;
    } else {
        FocusDistance01 = DistanceToDepth01(FocusDistance);
    }
    MainMaterial->SetVector("_CurveParams", {1.0f, FocusSize, Aperture / 10.0f, FocusDistance01});

    if (VisualizeFocus) {
        PrepareSource(source, true);
        Graphics::Blit(source, destination, MainMaterial.get(), 16);
        return;
    }
    const bool points = BlurKind == ApertureBlurKind::PointBokeh && PointMaterial && ArgsBuffer && PointBuffer;
    if (points && HighResolution) {
        PointBokehHighResolution(source, destination);
        return;
    }
    if (points) {
        PointBokeh(source, destination);
        return;
    }
    // The disc blur: every other case, point bokeh without its material included.
    source->SetFilterMode(engine::FilterMode::Bilinear);
    if (HighResolution) BlurWidth *= 2.0f;
    PrepareSource(source, true);
    const int blurPass = SampleCount == ApertureSampleCount::High || SampleCount == ApertureSampleCount::Medium ? 17 : 11;
    if (HighResolution) {
        Offsets(0, BlurWidth, 0.025f, BlurWidth);
        Graphics::Blit(source, destination, MainMaterial.get(), blurPass);
        return;
    }
    const int w = source->width(), h = source->height();
    RenderTexture* lowA = RenderTexture::GetTemporary(w / 2, h / 2, 0, source->format());
    RenderTexture* lowB = RenderTexture::GetTemporary(w / 2, h / 2, 0, source->format());
    Offsets(0, BlurWidth, 0.1f, BlurWidth);
    Graphics::Blit(source, lowA, MainMaterial.get(), 6);
    Graphics::Blit(lowA, lowB, MainMaterial.get(), blurPass);
    MainMaterial->SetTexture("_LowRez", lowB);
    MainMaterial->SetTexture("_FgOverlap", static_cast<engine::Texture*>(nullptr));
    const float k = (1.0f * source->width()) / (1.0f * lowB->width()) * BlurWidth;
    Offsets(k, k, k, k);
    Graphics::Blit(source, destination, MainMaterial.get(), SampleCount == ApertureSampleCount::High ? 18 : 12);
    RenderTexture::ReleaseTemporary(lowA);
    RenderTexture::ReleaseTemporary(lowB);
}
