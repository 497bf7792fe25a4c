/*
 * Measures how far the view has moved since the frame before and smears the picture along that
 * motion. Method 0 packs the camera's turn and move into one vector, while the others fill a
 * velocity buffer by carrying every pixel's depth position back through the previous
 * view-projection. The remembered matrix and pose link one frame to the next: they are read while
 * the uniforms are filled and replaced afterwards, so that order must hold. Blits name passes by
 * their position in the lists built here. Materials come from ValidateResources, and without the
 * main one the frame is copied through.
 */
#include "effects/screen/MotionBlurEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/screen/EffectShaders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"

using engine::Graphics;
using engine::Matrix4x4;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::Vector3;

namespace {

// A camera named Main gets a helper object called _Main_VelocityCamera. GetAuxCamera also finds an
// existing helper by this name, so both parts take part in the lookup.
constexpr const char* kAuxPrefix = "_";
constexpr const char* kAuxSuffix = "_VelocityCamera";

// The sampling inputs the blur passes and the compute passes read alike.
void SetSamplingInputs(engine::Material& m, const MotionBlurEffect& effect, RenderTexture* velocity,
                       RenderTexture* neighbourMax) {
    m.SetFloat("_MinVelocity", effect.MinVelocity);
    m.SetFloat("_VelocityScale", effect.VelocityScale);
    m.SetFloat("_Jitter", effect.Jitter);
    m.SetTexture("_NoiseTex", effect.NoiseTexture);
    m.SetTexture("_VelTex", velocity);
    m.SetTexture("_NeighbourMaxTex", neighbourMax);
}

// Gives 0 to 180 degrees, without a sign. Rounding can push the quotient slightly past 1, where
// acos gives NaN, hence the clamp; a vector of no length gives 0.
float AngleDegrees(Vector3 a, Vector3 b) {
    const float m = a.magnitude() * b.magnitude();
    if (m < 1e-15f) return 0.0f;
    return std::acos(std::clamp(Vector3::Dot(a, b) / m, -1.0f, 1.0f)) * 57.29578f;
}

// Spherical interpolation of two positions: the direction turns, the length moves linearly.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector of almost no length has no direction to turn, so the straight line between the
    // points is used.
    if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
    const Vector3 na = a * (1.0f / la), nb = b * (1.0f / lb);
    const float dot = std::clamp(Vector3::Dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // What is left of nb without its part along na; normalized, it spans the turning plane
    // together with na. From (1,0,0) to (0,2,0) at t = 0.5 the direction turns 45 degrees and the
    // length is 1.5, which gives about (1.06, 1.06, 0).
    Vector3 rel = nb - na * dot;
    rel = rel.normalized();
    const Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * (la + (lb - la) * t);
}

// Builds the final gather, with the sample count written into the source text as a constant. Taps
// lie along the strongest nearby velocity, up to half its length to either side: with 10 samples
// and no jitter t runs from -0.9 to 0.9. The pixel itself enters sum and total with weight 1, so
// the division never meets zero.
std::string Reconstruction(int samples, bool depthAware) {
    // With depth, taps no deeper than the pixel are weighted by their own velocity and taps no
    // nearer by the pixel's, with a gradual change over _SoftZDistance. For a tap 0.0025 deeper
    // and a soft distance of 0.005, fg is 0.5 and bg is 1. Without depth the longer of the two
    // velocities decides.
    return R"(uniform sampler2D _VelTex;
uniform vec4 _VelTex_TexelSize;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform float _MinVelocity;
uniform float _Jitter;
uniform float _SoftZDistance;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec2 vn = texture(_NeighbourMaxTex, v_uv).xy;
    if (length(vn) < max(_MinVelocity, 0.01)) { fragColor = c; return; }
    vec2 vnUv = vn * _VelTex_TexelSize.xy;
    float jitter = (texture(_NoiseTex, v_uv * 11.0).r - 0.5) * _Jitter;
    float zc = SceneDepth01(v_uv);
    float lc = length(texture(_VelTex, v_uv).xy);
    float total = 1.0;
    vec3 sum = c.rgb;
    const int N = )" + std::to_string(samples) +
           R"(;
    for (int i = 0; i < N; ++i) {
        float t = mix(-1.0, 1.0, (float(i) + 0.5 + jitter) / float(N));
        vec2 uv = v_uv + vnUv * t * 0.5;
        float dist = length(vn * t * 0.5);
        float ls = length(texture(_VelTex, uv).xy);
        float w = 1.0;
)" + (depthAware ? R"(        float zs = SceneDepth01(uv);
        float fg = clamp(1.0 - (zs - zc) / _SoftZDistance, 0.0, 1.0);
        float bg = clamp(1.0 + (zs - zc) / _SoftZDistance, 0.0, 1.0);
        w = fg * clamp(ls / max(dist, 0.001), 0.0, 1.0) + bg * clamp(lc / max(dist, 0.001), 0.0, 1.0);
)"
                        : "        w = clamp(max(ls, lc) / max(dist, 0.001), 0.0, 1.0);\n") +
           R"(        sum += texture(_MainTex, uv).rgb * w;
        total += w;
    }
    fragColor = vec4(sum / total, c.a);
}
)";
}

// Keeps the longest velocity of a k by k block, as a vector because the blur needs its direction.
// With k = 8, output pixel 3 covers texels 24 to 31. The fixed loop bound of 10 equals MaxRadius,
// to which methods 2 and 4 are limited.
const char* kTileMax = R"(uniform float _MaxRadiusOrKInPaper;
void main() {
    int k = int(_MaxRadiusOrKInPaper);
    vec2 origin = floor(gl_FragCoord.xy) * float(k);
    vec2 best = vec2(0.0);
    for (int j = 0; j < 10; ++j) {
        if (j >= k) break;
        for (int i = 0; i < 10; ++i) {
            if (i >= k) break;
            vec2 v = texture(_MainTex, (origin + vec2(float(i), float(j)) + 0.5) * _MainTex_TexelSize.xy).xy;
            if (dot(v, v) > dot(best, best)) best = v;
        }
    }
    fragColor = vec4(best, 0.0, 1.0);
}
)";

// Spreads the longest velocity of the 3 by 3 tiles around, so that a pixel at rest beside a fast
// tile still gathers from it.
const char* kNeighbourMax = R"(void main() {
    vec2 best = vec2(0.0);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            vec2 v = texture(_MainTex, v_uv + vec2(float(i), float(j)) * _MainTex_TexelSize.xy).xy;
            if (dot(v, v) > dot(best, best)) best = v;
        }
    fragColor = vec4(best, 0.0, 1.0);
}
)";

// The position in this list is the pass number OnRenderImage blits with, so inserting in the
// middle would shift the later ones. In pass 0 half the difference in clip coordinates is a share
// of the buffer, which its size turns into texels: 0.02 across 1920 texels at scale 0.375 gives
// 0.02 * 0.5 * 1920 * 0.375 = 7.2.
std::vector<render::ShaderPass> MainPasses() {
    using effect_shaders::Pass;
    std::vector<render::ShaderPass> p;
    // 0: velocity in velocity-buffer texels from the depth and the previous view-projection.
    p.push_back(Pass(R"(uniform mat4 _ToPrevViewProjCombined;
uniform sampler2D _VelTex;
uniform vec4 _VelTex_TexelSize;
uniform float _VelocityScale;
uniform float _MaxVelocity;
uniform float _MinVelocity;
void main() {
    float d = SceneDepth01(v_uv);
    vec4 ndc = vec4(v_uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    vec4 prev = _ToPrevViewProjCombined * ndc;
    prev /= (abs(prev.w) > 1e-6 ? prev.w : 1.0);
    vec2 v = (ndc.xy - prev.xy) * 0.5 * _VelTex_TexelSize.zw * _VelocityScale;
    float l = length(v);
    if (l > _MaxVelocity) v *= _MaxVelocity / l;
    if (l < _MinVelocity) v = vec2(0.0);
    fragColor = vec4(v, 0.0, 1.0);
}
)"));
    // 1: the velocity buffer shown.
    p.push_back(Pass(R"(uniform float _DisplayVelocityScale;
uniform float _MaxVelocity;
void main() {
    vec2 v = texture(_MainTex, v_uv).xy;
    fragColor = vec4(abs(v) * _DisplayVelocityScale / max(_MaxVelocity, 1.0), 0.0, 1.0);
}
)"));
    p.push_back(Pass(kTileMax));       // 2
    p.push_back(Pass(kNeighbourMax));  // 3
    p.push_back(Pass(Reconstruction(10, true)));  // 4
    // 5: each pixel blurred along its own velocity.
    p.push_back(Pass(R"(uniform sampler2D _VelTex;
uniform vec4 _VelTex_TexelSize;
void main() {
    vec2 v = texture(_VelTex, v_uv).xy * _VelTex_TexelSize.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 8; ++i) sum += texture(_MainTex, v_uv + v * (float(i) / 7.0 - 0.5));
    fragColor = sum / 8.0;
}
)"));
    // 6: one direction for the whole frame, from the camera's turn (xy) and its move towards the view (zw).
    p.push_back(Pass(R"(uniform vec4 _BlurDirectionPacked;
uniform float _VelocityScale;
uniform float _MaxVelocity;
void main() {
    vec2 d = _BlurDirectionPacked.xy + (v_uv - 0.5) * (_BlurDirectionPacked.z + _BlurDirectionPacked.w);
    d *= _VelocityScale;
    float l = length(d);
    if (l > _MaxVelocity) d *= _MaxVelocity / l;
    vec2 step = d * _MainTex_TexelSize.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 8; ++i) sum += texture(_MainTex, v_uv + step * (float(i) / 7.0 - 0.5));
    fragColor = sum / 8.0;
}
)"));
    // More taps than pass 4 but no depth test; method 4 draws with it.
    p.push_back(Pass(Reconstruction(16, false)));  // 7
    return p;
}

}  // namespace

void MotionBlurEffect::AssignBuiltInShaders() {
    BlurShader = effect_shaders::Get("Hidden/Screen/MotionBlur", MainPasses);
    // The same tile steps as passes 2, 3 and 4 of the main list, here numbered 0, 1 and 2.
    ComputeBlurShader = effect_shaders::Get("Hidden/Screen/MotionBlurTiles", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(kTileMax), effect_shaders::Pass(kNeighbourMax),
                                               effect_shaders::Pass(Reconstruction(10, true))};
    });
    // Writes a velocity of zero, which keeps the excluded layers' own pixels from counting as
    // moving.
    ExcludeShader = effect_shaders::Get("Hidden/Screen/MotionBlurExclude", [] {
        return std::vector<render::ShaderPass>{
            effect_shaders::Pass("void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0); }\n")};
    });
}

void MotionBlurEffect::Start() {
    ValidateResources();
    wasActive_ = gameObject()->activeInHierarchy();
    ComputeViewProjection();
    RememberFrame();
    // Makes the first drawn frame of an active object call RememberFrame again, so it starts
    // without motion.
    wasActive_ = false;
}

void MotionBlurEffect::OnEnable() { RequestDepthTextureMode(engine::DepthTextureDepth); }

void MotionBlurEffect::OnDisable() {
    material_.reset();
    computeMaterial_.reset();
    // The object has to be destroyed before the reference to it is dropped on the next line.
    if (auxCamera_) engine::Object::DestroyImmediate(auxCamera_.get());
    auxCamera_.reset();
}

// The compute material is prepared just when Method is TiledCompute at the time of this call.
// OnRenderImage tests it for null to choose the fallback.
bool MotionBlurEffect::ValidateResources() {
    VerifySupportHalfFloat(true, true);
    material_ = PrepareMaterial(BlurShader, material_);
    // Without its shader the compute path is simply absent: method 3 then draws method 2's passes.
    if (ComputeCapable && Method == MotionBlurMethod::TiledCompute)
        computeMaterial_ = PrepareOptionalMaterial(ComputeBlurShader, computeMaterial_);
    if (!Supported) ReportDisabled();
    return Supported;
}

// A world point passes through the view first and the projection second, hence the order of the
// product. Without a camera the last matrix stays in place.
void MotionBlurEffect::ComputeViewProjection() {
    engine::Camera* camera = OwnCamera();
    if (!camera) return;
    const Matrix4x4 view = camera->worldToCameraMatrix();
    const Matrix4x4 projection = engine::GL::GetGPUProjectionMatrix(camera->projectionMatrix(), true);
    currentViewProjection_ = projection * view;
}

void MotionBlurEffect::RememberFrame() {
    previousViewProjection_ = currentViewProjection_;
    const engine::Transform* t = transform();
    previousForward_ = t->forward();
    previousRight_ = t->right();
    previousUp_ = t->up();
    previousPosition_ = t->position();
}

// Runs before the position difference is taken in OnRenderImage, so about a quarter of the move is
// left to blur: from (10,0,0) to (14,0,0) the stored position becomes (13,0,0) and the difference
// is -1.
void MotionBlurEffect::SmoothPosition() { previousPosition_ = Slerp(previousPosition_, transform()->position(), 0.75f); }

// Rounding up leaves no remainder uncovered: 1080 by 7 gives 155, where plain division gives 154
// and misses 2 pixels. For a positive x the result is at least 1, so the sizes and tile counts
// built from it are never zero.
int MotionBlurEffect::DivideRoundUp(int x, int d) {
    if (d <= 0) d = 1;  // a divisor of 0 or less counts as 1
    return (x + d - 1) / d;
}

engine::Camera* MotionBlurEffect::GetAuxCamera() {
    engine::Camera* own = OwnCamera();
    if (!own) return nullptr;
    if (!auxCamera_) {
        const std::string name = std::string(kAuxPrefix) + own->name() + kAuxSuffix;
        auxCamera_ = engine::GameObject::Find(name);
        if (!auxCamera_) {
            auxCamera_ = engine::GameObject::Create(name);
            auxCamera_->AddComponent<engine::Camera>();
        }
    }
    engine::Camera* aux = auxCamera_->GetComponent<engine::Camera>().get();
    if (!aux) aux = auxCamera_->AddComponent<engine::Camera>().get();
    engine::Transform* t = auxCamera_->transform();
    t->SetPosition(transform()->position());
    t->SetRotation(transform()->rotation());
    t->SetLocalScale(transform()->localScale());
    // Copies the settings anew on every call, so the overrides below must follow it. Disabled, the
    // helper draws just when told to, and clearing nothing preserves the velocities already in its
    // target.
    aux->CopyFrom(*own);
    aux->SetEnabled(false);
    aux->SetDepthTextureMode(engine::DepthTextureNone);
    aux->SetClearFlags(engine::CameraClearFlags::Nothing);
    return aux;
}

void MotionBlurEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !material_) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Camera* camera = OwnCamera();
    if (Method == MotionBlurMethod::CameraMotion) SmoothPosition();

    // A velocity needs two channels; the four-channel format stands in where the smaller one is
    // not supported.
    const RenderTextureFormat format = engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGHalf)
                                           ? RenderTextureFormat::RGHalf
                                           : RenderTextureFormat::ARGBHalf;
    RenderTexture* velocity = RenderTexture::GetTemporary(DivideRoundUp(source->width(), VelocityDownsample),
                                                          DivideRoundUp(source->height(), VelocityDownsample), 0, format);
    // The limits are written back to the field. At least 2 also keeps the tile divisions below
    // away from zero.
    MaxVelocity = std::max(2.0f, MaxVelocity);
    // Method 3 without its material draws with method 2's passes, so it must take on the same
    // radius limit.
    const bool fallback = Method == MotionBlurMethod::TiledCompute && !computeMaterial_;
    if (Method == MotionBlurMethod::Tiled || Method == MotionBlurMethod::TiledAlternate || fallback)
        MaxVelocity = std::min(MaxVelocity, static_cast<float>(MaxRadius));
    const int tileWidth = DivideRoundUp(velocity->width(), static_cast<int>(MaxVelocity));
    const int tileHeight = DivideRoundUp(velocity->height(), static_cast<int>(MaxVelocity));
    // The whole texels per tile, used both as the velocity cap and as the block size k. A width of
    // 1001 with MaxVelocity 8 gives 126 tiles and 1001 / 126 = 7.
    const float effectiveMax = static_cast<float>(velocity->width() / tileWidth);

    RenderTexture* tileMax = RenderTexture::GetTemporary(tileWidth, tileHeight, 0, format);
    RenderTexture* neighbourMax = RenderTexture::GetTemporary(tileWidth, tileHeight, 0, format);
    // Filtering would average neighbouring velocities into a motion that neither texel has.
    for (RenderTexture* t : {velocity, tileMax, neighbourMax}) t->SetFilterMode(engine::FilterMode::Point);
    if (NoiseTexture) NoiseTexture->SetFilterMode(engine::FilterMode::Point);
    // Taps beyond the frame's edge repeat the border instead of wrapping to the opposite side.
    for (RenderTexture* t : {source, velocity, neighbourMax, tileMax}) t->SetWrapMode(engine::TextureWrapMode::Clamp);

    ComputeViewProjection();
    // When the object has just become active the stored view is stale. Copying the current one
    // makes the combined matrix an identity, so no motion shows; ComputeViewProjection must have
    // run by then.
    if (gameObject()->activeInHierarchy() && !wasActive_) RememberFrame();
    wasActive_ = gameObject()->activeInHierarchy();

    const Matrix4x4 inverseCurrent = currentViewProjection_.inverse();
    engine::Material& m = *material_;
    m.SetMatrix("_InvViewProj", inverseCurrent);
    m.SetMatrix("_PrevViewProj", previousViewProjection_);
    // Leads from current clip space back to the world and on to the previous clip space in a
    // single product per pixel.
    m.SetMatrix("_ToPrevViewProjCombined", previousViewProjection_ * inverseCurrent);
    m.SetFloat("_MaxVelocity", effectiveMax);
    m.SetFloat("_MaxRadiusOrKInPaper", effectiveMax);
    SetSamplingInputs(m, *this, velocity, neighbourMax);
    m.SetTexture("_TileTexDebug", tileMax);

    if (Preview && camera) {
        const Matrix4x4 view = camera->worldToCameraMatrix();
        // Preview invents a previous view by shifting the scene in view space, 0.3333 units per
        // axis for a PreviewScale of 1, so blur shows even with a still camera.
        const Matrix4x4 offset = Matrix4x4::TRS(PreviewScale * 0.3333f, engine::Quaternion::identity(), Vector3::one());
        const Matrix4x4 projection = engine::GL::GetGPUProjectionMatrix(camera->projectionMatrix(), true);
        previousViewProjection_ = projection * offset * view;
        m.SetMatrix("_PrevViewProj", previousViewProjection_);
        m.SetMatrix("_ToPrevViewProjCombined", previousViewProjection_ * inverseCurrent);
    }

    if (Method == MotionBlurMethod::CameraMotion && camera) {
        const engine::Transform* t = transform();
        const float w = static_cast<float>(source->width());
        const float fov = camera->fieldOfView() != 0 ? camera->fieldOfView() : 1.0f;  // a zero field of view counts as 1
        const float u = Vector3::Dot(t->up(), Vector3::up());
        const Vector3 d = previousPosition_ - t->position();
        const float forwardAngle = AngleDegrees(t->forward(), previousForward_);
        // An angle over the field of view is a share of the frame, scaled here to pixels: 2
        // degrees of 60 at width 1920 give 2 / 60 * 1440 = 48. With u = 1, a level camera, the
        // forward turn goes wholly into y; as the camera tips over, it moves into z, which pass 6
        // applies radially from the centre.
        engine::Vector4 dir{RotationScale * AngleDegrees(t->up(), previousUp_) / fov * (w * 0.75f),
                            RotationScale * u * forwardAngle / fov * (w * 0.75f),
                            RotationScale * (1.0f - u) * forwardAngle / fov * (w * 0.75f), 0.0f};
        // Adds the camera's move to the turn; MovementScale is 0 by default, which skips this.
        if (d.magnitude() > engine::Mathf::Epsilon && MovementScale > engine::Mathf::Epsilon) {
            dir.w = MovementScale * Vector3::Dot(t->forward(), d) * (w * 0.5f);
            dir.x += MovementScale * Vector3::Dot(t->up(), d) * (w * 0.5f);
            dir.y += MovementScale * Vector3::Dot(t->right(), d) * (w * 0.5f);
        }
        if (Preview) {
            const float s = 0.5f * camera->fieldOfView();
            dir = {PreviewScale.y * s, PreviewScale.x * s, 0.0f, PreviewScale.z * s};
        }
        m.SetVector("_BlurDirectionPacked", dir);
    }
    if (Method != MotionBlurMethod::CameraMotion) {
        // Must precede the excluded layers, which are then drawn over the result with zero
        // velocity.
        Graphics::Blit(source, velocity, &m, 0);
        if (ExcludeLayers != 0) {
            engine::Camera* aux = GetAuxCamera();
            if (aux && ExcludeShader && ExcludeShader->isSupported()) {
                aux->SetCullingMask(ExcludeLayers);
                aux->SetTargetTexture(velocity);
                aux->RenderWithShader(ExcludeShader.get(), "");
                // Detaches the helper before the temporary texture is released below.
                aux->SetTargetTexture(nullptr);
            }
        }
    }

    // Comes after the last use of the previous pose, since an earlier call would erase the motion.
    // It runs at most once per frame number, and not in Preview, whose matrix is made up.
    if (!Preview && engine::Time::frameCount() != previousFrameCount_) {
        previousFrameCount_ = engine::Time::frameCount();
        RememberFrame();
    }
    source->SetFilterMode(engine::FilterMode::Bilinear);

    // The depth-aware blur divides by this value, so it is kept above zero.
    const float softZ = std::max(0.00025f, SoftZDistance);
    if (ShowVelocity) {
        m.SetFloat("_DisplayVelocityScale", ShowVelocityScale);
        Graphics::Blit(velocity, destination, &m, 1);
    } else if (Method == MotionBlurMethod::TiledCompute && !fallback) {
        // Uniforms belong to one material, so this one needs its own copy of the sampling inputs.
        engine::Material& c = *computeMaterial_;
        SetSamplingInputs(c, *this, velocity, neighbourMax);
        c.SetFloat("_SoftZDistance", softZ);
        c.SetFloat("_MaxRadiusOrKInPaper", effectiveMax);
        Graphics::Blit(velocity, tileMax, &c, 0);
        Graphics::Blit(tileMax, neighbourMax, &c, 1);
        Graphics::Blit(source, destination, &c, 2);
    } else if (Method == MotionBlurMethod::Tiled || fallback || Method == MotionBlurMethod::TiledAlternate) {
        m.SetFloat("_SoftZDistance", softZ);
        // The order is fixed: each blit reads what the one before wrote, and the last also samples
        // the velocity through the material.
        Graphics::Blit(velocity, tileMax, &m, 2);
        Graphics::Blit(tileMax, neighbourMax, &m, 3);
        Graphics::Blit(source, destination, &m, Method == MotionBlurMethod::TiledAlternate ? 7 : 4);
    } else if (Method == MotionBlurMethod::CameraMotion) {
        Graphics::Blit(source, destination, &m, 6);
    } else {
        Graphics::Blit(source, destination, &m, 5);
    }
    // The early return above happens before these three are taken, so every path gives back what
    // it took.
    RenderTexture::ReleaseTemporary(velocity);
    RenderTexture::ReleaseTemporary(tileMax);
    RenderTexture::ReleaseTemporary(neighbourMax);
}
