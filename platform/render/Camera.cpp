/*
 * Keeps a registry of live cameras and draws the scene of each one into a texture or the screen.
 * Render rounds the viewport to whole pixels, draws the depth textures asked for, then draws
 * either straight into the target or into a temporary that a chain of image effects carries there.
 * Scene passes go through DrawScene, which gathers quads from the renderers into one batcher
 * shared by the cameras, so passes must follow one another and never nest. The point conversions
 * and matrices derive from the object's transform, orthographicSize_ and pixelRect, so they follow
 * a change of target or rectangle at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/backend/Device.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"

namespace engine {

namespace {
// Built on first use, so a camera constructed during static initialisation still finds it. The
// pointers are not owned: the constructor adds and the destructor removes them, which leaves the
// list in creation order.
std::vector<Camera*>& CameraRegistry() {
    static std::vector<Camera*> all;
    return all;
}
unsigned long long nextSerial = 0;
Camera* currentCamera = nullptr;

}  // namespace

render::Mat4 ToMat4(const Matrix4x4& m) {
    render::Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.at(row, col) = m(row, col);
    return r;
}

Camera::Camera() : serial_(nextSerial++) { CameraRegistry().push_back(this); }

// Also clears currentCamera, so that current() cannot return a destroyed camera when one goes away
// inside its own image effects.
Camera::~Camera() {
    auto& all = CameraRegistry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (currentCamera == this) currentCamera = nullptr;
}

Camera* Camera::main() {
    for (Camera* c : CameraRegistry())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// The registry is in creation order and the sort is stable, so cameras of equal depth keep that
// order: depths 1, 0, 1 made as A, B, C come out as B, A, C.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : CameraRegistry())
        if (c->isShown()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

Camera* Camera::current() { return currentCamera; }

RenderTexture* Camera::targetTexture() const {
    // An expired owner means the texture is gone and target_ dangles, so the pointer must not be
    // handed out. Read the target through this method rather than from target_.
    if (targetShared_ && targetOwner_.expired()) return nullptr;
    return target_;
}

// Holds the target without owning it. For a texture managed by a shared_ptr the weak reference
// tells when it dies; for any other, weak_from_this is already expired, targetShared_ stays false
// and the caller must keep the texture alive while it is set here.
void Camera::SetTargetTexture(RenderTexture* target) {
    target_ = target;
    targetOwner_.reset();
    targetShared_ = false;
    if (target) {
        targetOwner_ = target->weak_from_this();
        targetShared_ = !targetOwner_.expired();
    }
}

// Clamps both edges rather than the size, so a rectangle reaching outside the target is cut off at
// its border. With x 0.5 and width 1 on a target 800 wide, the edges are 400 and 800 and the width
// is 400, not 800. A rectangle wholly outside gets size 0.
Rect Camera::pixelRect() const {
    RenderTexture* target = targetTexture();
    const float w = static_cast<float>(target ? target->width() : RenderSystem::ScreenWidth());
    const float h = static_cast<float>(target ? target->height() : RenderSystem::ScreenHeight());
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect_.y, 0.0f, 1.0f) * h;
    const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f) * w;
    const float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f) * h;
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport counts as square, which spares the callers a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Undoes the object's position and rotation, then maps -half..half to 0..1. With size 5 and aspect
// 2 the half width is 10, so a point 5 units to the right gives 5 / 10 * 0.5 + 0.5 = 0.75. The
// object's scale plays no part. A zero extent yields the centre, 0.5.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    return {(halfW != 0 ? local.x / halfW : 0) * 0.5f + 0.5f, (halfH != 0 ? local.y / halfH : 0) * 0.5f + 0.5f,
            local.z};
}

// The inverse of WorldToViewportPoint while both half extents are non-zero; z passes through as
// the distance along the forward axis.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = transform();
    const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    Vector3 local{(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, viewport.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // Screen points count from the target's corner, not the viewport's, hence the subtraction:
    // with a viewport from 400 to 800, screen x 600 gives 0.5. An empty viewport gives 0.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The given z is replaced by the near distance, which puts the origin on the near plane.
    const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    return Ray(origin, transform()->forward());
}

bool Camera::hdr() const {
    return allowHdr_ && SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf);
}

// The three target fields must be copied together, or targetTexture would test the wrong owner.
// The serial and the quad counts stay this camera's own.
void Camera::CopyFrom(const Camera& other) {
    orthographicSize_ = other.orthographicSize_;
    fieldOfView_ = other.fieldOfView_;
    allowHdr_ = other.allowHdr_;
    near_ = other.near_;
    far_ = other.far_;
    depth_ = other.depth_;
    cullingMask_ = other.cullingMask_;
    clearFlags_ = other.clearFlags_;
    background_ = other.background_;
    depthTextureMode_ = other.depthTextureMode_;
    rect_ = other.rect_;
    target_ = other.target_;
    targetOwner_ = other.targetOwner_;
    targetShared_ = other.targetShared_;
}

// Right-handed camera space looking down -z, as engines conventionally report it.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4x4 flip;
    // Negates only z, on a matrix that starts as identity: a point 3 units ahead gets z -3.
    flip(2, 2) = -1;
    return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

// Expects the z of worldToCameraMatrix, negative ahead: the near plane (z = -near) maps to -1 and
// the far plane to 1. near_ and far_ must differ, since their difference is the divisor.
Matrix4x4 Camera::projectionMatrix() const {
    const float h = orthographicSize_, w = orthographicSize_ * aspect();
    Matrix4x4 p;
    p(0, 0) = w != 0 ? 1.0f / w : 0;
    p(1, 1) = h != 0 ? 1.0f / h : 0;
    p(2, 2) = -2.0f / (far_ - near_);
    p(2, 3) = -(far_ + near_) / (far_ - near_);
    return p;
}

namespace {
// Shared by every camera: its storage stays from frame to frame, so that a frame allocates nothing.
render::SpriteBatcher& SharedBatcher() {
    static render::SpriteBatcher batcher;
    return batcher;
}
}  // namespace

// Must not be called while DrawScene gathers, because its list fills this same batcher.
void Camera::ReleaseDrawStorage() { SharedBatcher() = render::SpriteBatcher{}; }

// Gathers the quads of the shown renderers in the culling mask, then draws them in one flush to
// whatever target the caller has set and cleared. A Collect must not start another camera's draw,
// as that would begin the shared batcher anew in mid-gathering.
void Camera::DrawScene(const render::Mat4& viewProj, const render::ShaderDesc* replacement) {
    render::Device* device = render::CurrentDevice();
    render::SpriteBatcher& batcher = SharedBatcher();
    batcher.Begin(viewProj);
    RenderList list(batcher, viewProj, this);
    // By index: a renderer made while gathering must not invalidate the walk.
    const auto& all = Renderer::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        if (!r->isShown()) continue;
        const int layer = r->gameObject()->layer();
        // The range test comes first because shifting by a negative count or by more than 31 is
        // undefined. The mask is tested as unsigned bits: layer 5 is drawn when bit 5 (value 32)
        // is set, and the default -1 admits all 32 layers.
        if (layer < 0 || layer > 31 || ((static_cast<unsigned>(cullingMask_) >> layer) & 1u) == 0) continue;
        const int before = list.added();
        // A renderer that throws is logged and the walk goes on; quads it had already added stay
        // in the batch.
        try {
            r->Collect(list);
        } catch (...) {
            Debug::LogException("renderer", std::current_exception());
        }
        // Only set here, never cleared, and only for a renderer that really added something in
        // this pass.
        if (list.added() > before) r->visible_ = true;
    }
    // Replacement passes leave the counts alone, so the depth passes do not disturb the figures of
    // the main pass.
    if (!replacement) {
        lastDrawn_ = list.added();
        lastCulled_ = list.culled();
    }
    batcher.Flush(*device, replacement);
}

// Runs before the main pass, since it switches the device's target and the scene's shaders may
// read the global textures it sets. The caller must release the returned temporaries, but not
// before scene and effects are done.
std::vector<RenderTexture*> Camera::DrawDepthTextures(const render::Mat4& viewProj, int width, int height) {
    std::vector<RenderTexture*> made;
    render::Device* device = render::CurrentDevice();
    auto& library = render::ShaderLibrary::Instance();
    auto& globals = render::GlobalProperties();
    if ((depthTextureMode_ & DepthTextureDepth) && device->AllowsRenderTextureFormat(RenderTextureFormat::Depth)) {
        RenderTexture* depth = RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::Depth);
        // The temporary is only as large as the viewport, so drawing starts at 0, 0 and not at the
        // viewport's offset in the target.
        device->SetTarget(depth->native()->TargetHandle(*device), {0, 0, width, height});
        device->Clear(false, {}, true);
        DrawScene(viewProj, library.Find(render::builtin::DepthOnly));
        globals.SetTexture("_CameraDepthTexture", depth->native());
        made.push_back(depth);
    }
    if (depthTextureMode_ & DepthTextureDepthNormals) {
        RenderTexture* normals = RenderTexture::GetTemporary(width, height, 24);
        device->SetTarget(normals->native()->TargetHandle(*device), {0, 0, width, height});
        device->Clear(true, {0.5f, 0.5f, 1.0f, 1.0f}, true);
        DrawScene(viewProj, library.Find(render::builtin::DepthNormals));
        globals.SetTexture("_CameraDepthNormalsTexture", normals->native());
        made.push_back(normals);
    }
    return made;
}

// Unlike worldToCameraMatrix this view has no z flip: points ahead have positive z, to match the
// positive near and far distances given to Orthographic.
render::Mat4 Camera::ViewProjection() const {
    const Transform* t = transform();
    const Matrix4x4 view = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
    const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    return render::Mat4::Orthographic(-halfW, halfW, -halfH, halfH, near_, far_) * ToMat4(view);
}

// A single pass straight into the target: no depth textures are made, and current() does not
// change.
void Camera::RenderWithShader(const Shader* replacement, std::string_view) {
    render::Device* device = render::CurrentDevice();
    if (!device || !replacement || !replacement->desc()) return;
    const Rect pr = pixelRect();
    const render::IntRect viewport{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                                   static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    if (viewport.width <= 0 || viewport.height <= 0) return;
    RenderTexture* target = targetTexture();
    render::Texture* finalNative = target ? target->native().get() : RenderSystem::ScreenTarget();
    device->SetTarget(finalNative ? finalNative->TargetHandle(*device) : 0, viewport);
    const bool clearColor = clearFlags_ == CameraClearFlags::SolidColor || clearFlags_ == CameraClearFlags::Skybox;
    const bool clearDepth = clearFlags_ != CameraClearFlags::Nothing;
    device->Clear(clearColor, {background_.r, background_.g, background_.b, background_.a}, clearDepth);
    DrawScene(ViewProjection(), replacement->desc());
}

void Camera::Render() {
    render::Device* device = render::CurrentDevice();
    if (!device) return;
    const Rect pr = pixelRect();
    const render::IntRect viewport{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                                   static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    // Rounding can empty a thin viewport: a width of 0.4 pixels becomes 0 and nothing is drawn.
    if (viewport.width <= 0 || viewport.height <= 0) return;

    const render::Mat4 viewProj = ViewProjection();

    // Effects run in the order of the object's components. Disabled ones and ones going away are
    // skipped; an effect that is no Behaviour has no enabled state and takes part.
    std::vector<ImageEffect*> effects;
    for (Component* c : gameObject()->components()) {
        auto* effect = dynamic_cast<ImageEffect*>(c);
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        if (effect && !c->goingAway() && (!behaviour || behaviour->enabled())) effects.push_back(effect);
    }
    RenderTexture* target = targetTexture();
    render::Texture* finalNative = target ? target->native().get() : RenderSystem::ScreenTarget();
    const bool clearColor = clearFlags_ == CameraClearFlags::SolidColor || clearFlags_ == CameraClearFlags::Skybox;
    const bool clearDepth = clearFlags_ != CameraClearFlags::Nothing;
    const render::Color background{background_.r, background_.g, background_.b, background_.a};

    // Has to precede the SetTarget calls below, as it leaves the device on its own textures.
    std::vector<RenderTexture*> depthTextures = DrawDepthTextures(viewProj, viewport.width, viewport.height);
    if (effects.empty()) {
        device->SetTarget(finalNative ? finalNative->TargetHandle(*device) : 0, viewport);
        device->Clear(clearColor, background, clearDepth);
        DrawScene(viewProj);
        for (RenderTexture* temp : depthTextures) RenderTexture::ReleaseTemporary(temp);
        return;
    }

    // In high dynamic range the effects pass half-float images until the last one writes the target.
    const RenderTextureFormat format = hdr() ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::Default;
    RenderTexture* source = RenderTexture::GetTemporary(viewport.width, viewport.height, 24, format);
    device->SetTarget(source->native()->TargetHandle(*device), {0, 0, viewport.width, viewport.height});
    // The temporary does not hold the target's picture, so it is cleared whatever the clear flags
    // say, to transparent black where they ask for no colour clear.
    device->Clear(true, clearColor ? background : render::Color{0, 0, 0, 0}, true);
    DrawScene(viewProj);

    // Stays in force for the whole effect loop and must be matched by the PopNullTarget after it.
    RenderSystem::PushNullTarget(finalNative, viewport);
    Camera* previous = currentCamera;
    currentCamera = this;
    std::vector<RenderTexture*> temporaries{source};
    RenderTexture* in = source;
    // Each effect reads what the one before it wrote. With three effects the images go source, A,
    // B, target; source, A and B are temporaries, and the last out is null when the camera draws
    // to the screen.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture* out = last ? target : RenderTexture::GetTemporary(viewport.width, viewport.height, 0, format);
        if (!last) temporaries.push_back(out);
        try {
            effects[i]->OnRenderImage(in, out);
        } catch (...) {
            // One failing effect must not end the frame: pass its input on unchanged.
            Debug::LogException("image effect", std::current_exception());
            Graphics::Blit(in, out);
        }
        in = out;
    }
    // Puts back the earlier value rather than null, because an effect may itself render another
    // camera.
    currentCamera = previous;
    RenderSystem::PopNullTarget();
    // Released only now, since effects read the earlier images and may sample the depth textures.
    for (RenderTexture* temp : temporaries) RenderTexture::ReleaseTemporary(temp);
    for (RenderTexture* temp : depthTextures) RenderTexture::ReleaseTemporary(temp);
    // An effect may have left a released temporary active; later drawing must not land in it.
    RenderTexture::SetActive(nullptr);
}

}  // namespace engine
