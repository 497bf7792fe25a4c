/*
 * Blurs the frame by each pixel's distance from a focus depth, either with a disc of taps or with
 * a directional blur plus sprites for bright spots. OnRenderImage works out the focus depth, hands
 * the curve to the main material and picks one of the paths. PrepareSource first writes the circle
 * of confusion into the source's alpha, and the later blur and composite passes weigh colours by
 * it. The point paths then run SpawnPoints before DrawPoints, since the first takes light out of
 * the frame that the second spreads. ValidateResources has to choose the point material
 * beforehand, and BlurWidth and the _Offsets uniform are state shared between the steps.
 */
#include "effects/screen/ApertureDepthOfFieldEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "effects/screen/DepthOfFieldEffect.h"
#include "effects/common/ScreenMeshCache.h"
#include "effects/screen/EffectShaders.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ComputeBuffer.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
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
// Gives each main program the same uniforms and helpers, so a body can use Coc, NearCoc and Tap
// without declaring them.
std::string Main(const std::string& body) { return std::string(kCoc) + body; }

// Pixels inside the focus band get a negative offset in Coc, which clamps to alpha 0 and so stays
// sharp in the later passes.
const std::string kPrepare = "void main() { vec4 c = Tap(v_uv); fragColor = vec4(c.rgb, Coc(SceneDepth01(v_uv))); }\n";
// Taking the larger of the two values lets a blurred near object spread over sharp pixels beside
// it. Without it the object's outline would stay hard against a background that is in focus.
const std::string kPrepareOverlap = R"(void main() {
    vec4 c = Tap(v_uv);
    fragColor = vec4(c.rgb, max(Coc(SceneDepth01(v_uv)), texture(_FgOverlap, v_uv).a));
}
)";
// Taps along _Offsets.xy (texels), weighted by their own circle of confusion; close enough together
// that wide offsets leave no pattern of their own.
const std::string kDirectional = R"(void main() {
    vec4 c = Tap(v_uv);
    vec4 sum = c * max(c.a, 0.05);
    float total = max(c.a, 0.05);
    for (int i = 1; i <= 8; ++i) {
        vec2 o = _Offsets.xy * _MainTex_TexelSize.xy * float(i) * 0.25;
        vec4 a = Tap(v_uv + o), b = Tap(v_uv - o);
        sum += a * max(a.a, 0.05) + b * max(b.a, 0.05);
        total += max(a.a, 0.05) + max(b.a, 0.05);
    }
    fragColor = sum / total;
}
)";
// Runs with alpha blending, so the blurred near field is laid over the target. Doubling alpha
// makes a near circle of 0.5 cover fully and leaves only weaker values partly transparent.
const std::string kNearMerge = "void main() { vec4 n = Tap(v_uv); fragColor = vec4(n.rgb, clamp(n.a * 2.0, 0.0, 1.0)); }\n";
// Unlike Coc this is zero behind the focus band, so only what lies nearer than the band is marked
// for spreading.
const std::string kNearCopy = R"(void main() {
    vec4 c = Tap(v_uv);
    fragColor = vec4(c.rgb, NearCoc(SceneDepth01(v_uv)));
}
)";
// When the target is half the size, the four half-texel offsets land on the centres of a 2 x 2
// block. The result is the plain average of the block, with the circle of confusion in alpha
// averaged too.
const std::string kDownsample = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * 0.5;
    fragColor = 0.25 * (Tap(v_uv + t) + Tap(v_uv - t) + Tap(v_uv + vec2(t.x, -t.y)) + Tap(v_uv + vec2(-t.x, t.y)));
}
)";
// The soft image wins where either the sharp pixel or the blurred one has a circle. Using the
// blurred alpha as well lets blur reach past the outline of the object it came from.
const std::string kApertureComposite = R"(void main() {
    vec4 c = Tap(v_uv);
    vec4 soft = texture(_LowRez, v_uv);
    fragColor = vec4(mix(c.rgb, soft.rgb, clamp(max(c.a, soft.a), 0.0, 1.0)), 1.0);
}
)";
// A disc of taps scaled by the blur width (_Offsets.y) and the pixel's circle of confusion.
std::string Disc(int taps) {
    // Successive taps turn by about 137.5 degrees and the square root spaces them evenly by area:
    // with 8 taps the first lies at 0.25 of the radius and the last at about 0.97. A tap much
    // sharper than the centre counts only by its own circle, which keeps focused colours from
    // bleeding into the blur. With a circle of 0 all taps fall on the centre and the pixel is
    // unchanged.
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
// Reads depth directly instead of the prepared alpha. Out-of-focus pixels turn blue in front of
// the focus depth and red behind it, while those in focus are dimmed with a green cast.
const std::string kVisualise = R"(void main() {
    vec4 c = Tap(v_uv);
    float d = SceneDepth01(v_uv);
    float coc = Coc(d);
    vec3 tint = d < _CurveParams.w ? vec3(0.2, 0.2, 1.0) : vec3(1.0, 0.2, 0.2);
    fragColor = vec4(mix(c.rgb * 0.5 + vec3(0.0, 0.3, 0.0), tint, coc), 1.0);
}
)";
// The weights 0.4, 0.3 and 0.3 add up to 1, so brightness is kept. One call blurs along one
// direction, hence the vertical and horizontal calls in pairs.
const std::string kSmallBlur = R"(void main() {
    vec2 o = _Offsets.xy * _MainTex_TexelSize.xy;
    fragColor = 0.4 * Tap(v_uv) + 0.3 * (Tap(v_uv + o) + Tap(v_uv - o));
}
)";
const std::string kCopy = "void main() { fragColor = Tap(v_uv); }\n";

// The sprite-per-cell points. A cell of the small colour image spawns a point where it is a highlight:
// bright enough, brighter than its neighbourhood by the spawn heuristic, and out of focus (its circle of
// confusion in alpha). The spawn pass takes the share of that light out of the frame and the cell's
// sprite, as wide as its circle times the point scale and the blur width, spreads the same light over
// its square: highlights become discs without brightening the frame. Every other cell collapses to nothing.
const char* kSpawnShare = R"(uniform sampler2D _LowRez;
uniform vec4 _LowRez_TexelSize;
uniform vec4 _BokehParams;
uniform float _SpawnHeuristic;
float SpawnLuminance(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float SpawnShare(vec2 uv) {
    vec4 c = textureLod(_LowRez, uv, 0.0);
    vec2 t = _LowRez_TexelSize.xy * 2.0;
    float around = 0.25 * (SpawnLuminance(textureLod(_LowRez, uv + vec2(t.x, 0.0), 0.0).rgb) +
                           SpawnLuminance(textureLod(_LowRez, uv - vec2(t.x, 0.0), 0.0).rgb) +
                           SpawnLuminance(textureLod(_LowRez, uv + vec2(0.0, t.y), 0.0).rgb) +
                           SpawnLuminance(textureLod(_LowRez, uv - vec2(0.0, t.y), 0.0).rgb));
    float luminance = SpawnLuminance(c.rgb);
    bool spawn = luminance > _BokehParams.z && luminance - around > _SpawnHeuristic && c.a > 0.05;
    return spawn ? clamp(_BokehParams.y * 0.25, 0.0, 1.0) * c.a : 0.0;
}
)";
// Uses the same SpawnShare as the sprite program, so the light removed here follows the same rule
// as the light drawn there. With intensity 2 and a circle of 0.5 the share is 0.25, and the frame
// keeps three quarters of that pixel.
const std::string kPointSpawn = std::string(kSpawnShare) + R"(void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb * (1.0 - SpawnShare(v_uv)), c.a);
}
)";
// Half a grid step is added to reach the middle of the cell. The colour is scaled by the cell's
// area over the sprite's: a cell of 4 target pixels and a radius of 8 give 16 / 256, or one
// sixteenth. The radius is in target pixels, so _Screen must describe the texture being drawn to,
// and doubling its xy turns pixels into clip units.
const std::string kPointSpriteVertex = std::string(R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_uv2;
uniform mat4 u_viewProj;
uniform vec4 _Screen;
uniform vec4 _Grid;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_uv2;
)") + kSpawnShare + R"(void main() {
    vec2 uv = a_uv2 + _Grid.xy * 0.5;
    vec4 c = textureLod(_LowRez, uv, 0.0);
    float share = SpawnShare(uv);
    float radius = share > 0.0 ? max(c.a * _BokehParams.x * _Screen.z * 4.0, 1.0) : 0.0;  // target pixels
    float cell = 1.0 / (_Screen.x * _Grid.z);                                           // target pixels
    vec2 corner = (a_uv * 2.0 - 1.0) * radius * _Screen.xy * 2.0;
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_color = vec4(c.rgb * share * min(cell * cell / max(4.0 * radius * radius, 1.0), 1.0) * 1.27, 0.0);
    gl_Position = u_viewProj * vec4(a_position.xy + corner, 0.0, 1.0);
}
)";
// The point's shape in its colour, added to the target; alpha (the circle of confusion) stays.
const char* kPointSpriteFragment = R"(void main() {
    fragColor = vec4(texture(_MainTex, v_uv).rgb * v_color.rgb, 0.0);
}
)";
}  // namespace

ApertureDepthOfFieldEffect::ApertureDepthOfFieldEffect() = default;
ApertureDepthOfFieldEffect::~ApertureDepthOfFieldEffect() = default;

// The slots are the pass numbers used by the Blit calls below, so moving a program means changing
// those calls as well. Slots without a program of their own hold a plain copy, which keeps each
// index valid.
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
        programs[9] = kApertureComposite;
        programs[11] = Disc(8);
        programs[12] = kApertureComposite;
        programs[13] = kPrepareOverlap;
        programs[15] = kDownsample;
        programs[16] = kVisualise;
        programs[17] = Disc(24);
        programs[18] = kApertureComposite;
        programs[19] = kSmallBlur;
        programs[21] = kDirectional;
        std::vector<render::ShaderPass> passes;
        // Pass 3 alone blends, because it adds the near field to an image that must survive
        // underneath. The rest overwrite their target.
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
    PointSpriteShader = effect_shaders::Get("Hidden/Screen/AperturePointSprites", [] {
        const auto sprites = effect_shaders::PassWithVertex(kPointSpriteVertex, kPointSpriteFragment,
                                                            render::BlendMode::Additive);
        // Both sprite passes are the same program. They are there so that passes 1 and 2 mean the
        // same to DrawPoints with either point material.
        return std::vector<render::ShaderPass>{effect_shaders::Pass(kPointSpawn), sprites, sprites};
    });
    // A shape that has already been set is kept.
    if (!PointTexture) PointTexture = DepthOfFieldEffect::MakeBokehShape(32);
}

// The programs find the circle of confusion through SceneDepth01, so the camera has to provide a
// depth texture.
void ApertureDepthOfFieldEffect::OnEnable() { RequestDepthTextureMode(engine::DepthTextureDepth); }

void ApertureDepthOfFieldEffect::OnDisable() {
    ReleaseBuffers();
    if (PointsByVertex) ScreenQuadMeshCache::Cleanup();
    MainMaterial.reset();
    PointMaterial.reset();
}

// Decides which point path later frames can take. PointsByVertex is cleared first so that a change
// of blur kind or device leaves no old choice behind, and it is set again only if the sprite
// material exists.
bool ApertureDepthOfFieldEffect::ValidateResources() {
    VerifySupport(true);
    MainMaterial = PrepareMaterial(MainShader, MainMaterial);
    PointsByVertex = false;
    if (BlurKind == ApertureBlurKind::PointBokeh) {
        if (ComputeCapable) {
            PointMaterial = PrepareMaterial(PointShader, PointMaterial);
            CreateBuffers();
        } else {
            // Without compute the sprite-per-cell program draws the points; without that one too, the
            // disc blur runs.
            PointMaterial = PrepareOptionalMaterial(PointSpriteShader, PointMaterial);
            PointsByVertex = PointMaterial != nullptr;
        }
    }
    if (!Supported) ReportDisabled();
    return Supported;
}

// Creates what is missing and leaves existing buffers alone, so repeated validation is harmless.
// The 16 bytes are the four integers of an indirect draw: vertex count, instance count and two
// start offsets. The count starts at 0 and DrawPoints fills it in; the instance count stays 1.
void ApertureDepthOfFieldEffect::CreateBuffers() {
    if (!ArgsBuffer) {
        ArgsBuffer = std::make_unique<engine::ComputeBuffer>(1, 16, engine::ComputeBuffer::IndirectArguments);
        const std::int32_t args[4] = {0, 1, 0, 0};
        ArgsBuffer->SetData(args);
    }
    if (!PointBuffer)
        PointBuffer = std::make_unique<engine::ComputeBuffer>(MaxPoints, PointRecordBytes, engine::ComputeBuffer::Append);
}

// The null tests and resets allow a second call, and make CreateBuffers build new buffers after
// the effect is enabled again.
void ApertureDepthOfFieldEffect::ReleaseBuffers() {
    if (ArgsBuffer) ArgsBuffer->Release();
    if (PointBuffer) PointBuffer->Release();
    ArgsBuffer.reset();
    PointBuffer.reset();
}

// Maps a distance from the camera to the scale of the focus depth. The near distance puts the
// point at the camera itself and the far distance puts it a full range ahead, so a viewport z
// measured from the camera gives 0 and 1. Without a camera, or with far not beyond near, the
// result is 0.
float ApertureDepthOfFieldEffect::DistanceToDepth01(float distance) const {
    engine::Camera* camera = OwnCamera();
    if (!camera) return 0.0f;
    const engine::Transform* t = transform();
    const engine::Vector3 point = t->position() + t->forward() * (distance - camera->nearClipPlane());
    const float range = camera->farClipPlane() - camera->nearClipPlane();
    return range > 0 ? camera->WorldToViewportPoint(point).z / range : 0.0f;
}

// The values stay on the material until the next call, so each blur sets them just before its
// Blit. The directional program reads x and y in texels and reaches twice as far: an offset of 2
// has its outermost tap 4 texels away. The disc reads y as its radius.
void ApertureDepthOfFieldEffect::Offsets(float x, float y, float z, float w) {
    MainMaterial->SetVector("_Offsets", {x, y, z, w});
}

// Stores the circle of confusion in the alpha of the given texture, replacing what was there, and
// must come before the passes that read it. With dilation the near field is copied at half size,
// blurred vertically and horizontally, and merged in. The point paths pass false because they blur
// the near field themselves.
void ApertureDepthOfFieldEffect::PrepareSource(RenderTexture* fromTo, bool dilateForeground) {
    // Drops the texture bound on an earlier run, which has been released to the pool since.
    MainMaterial->SetTexture("_FgOverlap", static_cast<engine::Texture*>(nullptr));
    if (NearBlur && dilateForeground) {
        RenderTexture* t2 = RenderTexture::GetTemporary(fromTo->width() / 2, fromTo->height() / 2, 0, fromTo->format());
        Graphics::Blit(fromTo, t2, MainMaterial.get(), 4);
        const float fg = BlurWidth * ForegroundOverlap;
        Offsets(0, fg, 0, fg);
        RenderTexture* t1 = RenderTexture::GetTemporary(t2->width(), t2->height(), 0, fromTo->format());
        Graphics::Blit(t2, t1, MainMaterial.get(), 2);
        // Released before the next request so that the pool can reuse it. At most two of these
        // temporaries are held at once.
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

// Adds the points to the target, whose pixel size must match width and height. The spawn image is
// read on the sprite path alone; on the compute path PointBokeh has already released it, so it
// must not be touched before the early return.
void ApertureDepthOfFieldEffect::DrawPoints(RenderTexture* target, int pass, float width, float height,
                                            RenderTexture* spawn) {
    Graphics::SetRenderTarget(target);
    PointMaterial->SetTexture("_MainTex", PointTexture);
    PointMaterial->SetVector("_Screen", {1.0f / (1.0f * width), 1.0f / (1.0f * height), BlurWidth, 0});
    if (!PointsByVertex) {
        // Copies the number of appended points into the first integer of the draw arguments, so
        // the draw covers exactly the points stored for this frame.
        engine::ComputeBuffer::CopyCount(*PointBuffer, *ArgsBuffer, 0);
        PointMaterial->SetBuffer("pointBuffer", PointBuffer.get());
        PointMaterial->SetPass(pass);
        Graphics::DrawProceduralIndirect(Graphics::PointTopology, *ArgsBuffer, 0);
        return;
    }
    // One cell a texel of the spawn image, thinned evenly where that would pass the point limit.
    int columns = std::max(spawn->width(), 1), rows = std::max(spawn->height(), 1);
    // The product is taken in 64 bits so that large sizes cannot overflow. Both sides shrink by
    // the square root of the ratio, which keeps the grid's proportions: with four times too many
    // cells each side is halved.
    if (static_cast<long long>(columns) * rows > MaxPoints) {
        const double shrink = std::sqrt(static_cast<double>(MaxPoints) / (static_cast<double>(columns) * rows));
        columns = std::max(1, static_cast<int>(columns * shrink));
        rows = std::max(1, static_cast<int>(rows * shrink));
    }
    PointMaterial->SetTexture("_LowRez", spawn);
    PointMaterial->SetVector("_Grid", {1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows),
                                       static_cast<float>(columns), static_cast<float>(rows)});
    auto& meshes = ScreenQuadMeshCache::GetMeshes(columns, rows);
    engine::GL::PushMatrix();
    engine::GL::LoadIdentity();
    // Comes after the material values are set and before the meshes are drawn, since DrawMeshNow
    // uses the pass that is active.
    PointMaterial->SetPass(pass);
    for (const auto& mesh : meshes)
        if (mesh) Graphics::DrawMeshNow(*mesh, engine::Matrix4x4::identity());
    engine::GL::PopMatrix();
}

// Copies the image while taking out the light of the points. On the sprite path nothing is
// recorded, because the vertex program finds the points again when drawing. On the compute path
// the count is cleared first to drop the last frame's points, and the buffer is unbound afterwards
// so that DrawPoints can read it.
void ApertureDepthOfFieldEffect::SpawnPoints(RenderTexture* from, RenderTexture* to) {
    if (PointsByVertex) {
        Graphics::Blit(from, to, PointMaterial.get(), 0);
        return;
    }
    Graphics::SetRandomWriteTarget(1, PointBuffer.get());
    PointBuffer->SetAppendCount(0);
    Graphics::Blit(from, to, PointMaterial.get(), 0);
    Graphics::ClearRandomWriteTargets();
}

// Keeps the blur and the points at full size and uses half size only for the spawn image and the
// near field. The source is overwritten along the way, so callers cannot rely on its content
// afterwards.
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
    // The shader takes the size from x, the light from y and the brightness limit from z. An
    // intensity of 4 or more reaches the full share, which is then scaled by the circle.
    PointMaterial->SetVector("_BokehParams", {PointScale, PointIntensity, std::clamp(PointThreshold, 0.005f, 4.0f), BlurWidth});
    PointMaterial->SetTexture("_FgCocMask", NearBlur ? s2 : nullptr);
    SpawnPoints(source, lowA);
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
    // The source serves as scratch space for the first blur direction, which is possible because
    // SpawnPoints has already carried its image over to lowA.
    Graphics::Blit(lowA, source, MainMaterial.get(), 5);
    Offsets(0, BlurWidth, 0, BlurWidth);
    Graphics::Blit(source, result, MainMaterial.get(), 21);
    DrawPoints(result, 2, static_cast<float>(w), static_cast<float>(h), s1);
    Graphics::Blit(result, destination);
    for (RenderTexture* t : {lowA, result, s1, s2}) RenderTexture::ReleaseTemporary(t);
}

// Does the blur at half size and finds the points at quarter size: a 1920 x 1080 frame uses 960 x
// 540 and 480 x 270. The full-size source is kept for the final composite, where its alpha decides
// how much of the soft image shows.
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
        // Taken from the full-size source, because the near circle is computed anew from depth and
        // needs no earlier blur.
        Graphics::Blit(source, nearTexture, MainMaterial.get(), 4);
    }
    PointMaterial->SetTexture("_LowRez", s1);
    PointMaterial->SetFloat("_SpawnHeuristic", PointSpawnHeuristic);
    PointMaterial->SetVector("_BokehParams", {PointScale, PointIntensity, std::clamp(PointThreshold, 0.005f, 4.0f), BlurWidth});
    PointMaterial->SetTexture("_FgCocMask", nearTexture);
    SpawnPoints(lowA, lowB);
    // The sprite-per-cell draw reads its points from the small colour image itself, later.
    if (!PointsByVertex) RenderTexture::ReleaseTemporary(s1);
    RenderTexture::ReleaseTemporary(s2);
    if (NearBlur) {
        Offsets(0, fgDist, 0, fgDist);
        // lowA can be overwritten from here on, since SpawnPoints has moved its image to lowB.
        Graphics::Blit(nearTexture, lowA, MainMaterial.get(), 2);
        Offsets(fgDist, 0, 0, fgDist);
        Graphics::Blit(lowA, nearTexture, MainMaterial.get(), 2);
        Graphics::Blit(nearTexture, lowB, MainMaterial.get(), 3);
    }
    Offsets(BlurWidth, 0, 0, BlurWidth);
    Graphics::Blit(lowB, lowA, MainMaterial.get(), 5);
    Offsets(0, BlurWidth, 0, BlurWidth);
    Graphics::Blit(lowA, lowB, MainMaterial.get(), 5);
    // Drawn after both blur directions so that the sprites keep the outline of the point texture.
    DrawPoints(lowB, 1, static_cast<float>(lowB->width()), static_cast<float>(lowB->height()), s1);
    if (PointsByVertex) RenderTexture::ReleaseTemporary(s1);
    MainMaterial->SetTexture("_LowRez", lowB);
    MainMaterial->SetTexture("_FgOverlap", nearTexture);
    const float k = (1.0f * source->width()) / (1.0f * lowB->width()) * BlurWidth;
    Offsets(k, k, k, k);
    Graphics::Blit(source, destination, MainMaterial.get(), 9);
    if (nearTexture) RenderTexture::ReleaseTemporary(nearTexture);
    RenderTexture::ReleaseTemporary(lowA);
    RenderTexture::ReleaseTemporary(lowB);
}

// Falls back to a copy when the effect cannot run. The limits on aperture, blur size and focus
// size are written back to the fields, so out-of-range settings do not persist.
void ApertureDepthOfFieldEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    engine::Camera* camera = OwnCamera();
    if (!ReadyToDraw() || !MainMaterial || !camera) {
        Graphics::Blit(source, destination);
        return;
    }
    Aperture = std::max(Aperture, 0.0f);
    MaxBlurSize = std::max(MaxBlurSize, 0.1f);
    FocusSize = std::clamp(FocusSize, 0.0f, 2.0f);
    // Set afresh each frame because the high-resolution disc path doubles it below. Otherwise the
    // blur would grow from frame to frame.
    BlurWidth = MaxBlurSize;
    if (FocusTarget) {
        const float far = camera->farClipPlane();
        FocusDistance01 = far != 0 ? camera->WorldToViewportPoint(FocusTarget->position()).z / far : 0.0f;
    } else {
        FocusDistance01 = DistanceToDepth01(FocusDistance);
    }
    // With aperture 5, focus size 0.05 and focus depth 0.3, a pixel at depth 0.5 lies 0.15 outside
    // the band and gets a circle of 0.15 * 0.5 * 4 = 0.3.
    MainMaterial->SetVector("_CurveParams", {1.0f, FocusSize, Aperture / 10.0f, FocusDistance01});

    if (VisualizeFocus) {
        PrepareSource(source, true);
        Graphics::Blit(source, destination, MainMaterial.get(), 16);
        return;
    }
    // Material and resources are tested together, so a point setting whose material or buffers are
    // not there yet ends in the disc blur instead of a null access.
    const bool points = BlurKind == ApertureBlurKind::PointBokeh && PointMaterial &&
                        (PointsByVertex || (ArgsBuffer && PointBuffer));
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
    // The disc radius counts texels of the image it reads, and a half-size texel spans two
    // full-size ones, so doubling keeps the same width on screen. PrepareSource reads the new
    // value too when it spreads the near field.
    if (HighResolution) BlurWidth *= 2.0f;
    PrepareSource(source, true);
    // High and medium use 24 taps, other settings 8.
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
    // PrepareSource may have left its near texture bound, and that one is already back in the
    // pool.
    MainMaterial->SetTexture("_FgOverlap", static_cast<engine::Texture*>(nullptr));
    const float k = (1.0f * source->width()) / (1.0f * lowB->width()) * BlurWidth;
    Offsets(k, k, k, k);
    // The built-in shader has the same composite in both slots, so the choice makes no difference
    // with it.
    Graphics::Blit(source, destination, MainMaterial.get(), SampleCount == ApertureSampleCount::High ? 18 : 12);
    RenderTexture::ReleaseTemporary(lowA);
    RenderTexture::ReleaseTemporary(lowB);
}
