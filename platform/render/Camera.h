#pragma once
// An orthographic camera: it looks along its object's forward axis (+z unturned), sees
// orthographicSize world units from the centre to the top edge, and draws the renderers of the layers
// in its culling mask into its target (the screen when none) within its viewport rectangle.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"

namespace render {
struct Mat4;
struct ShaderDesc;
}

namespace engine {

class Asset;
class RenderTexture;

// An engine matrix in the device's layout.
render::Mat4 ToMat4(const Matrix4x4& m);

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Bit flags.
enum DepthTextureMode : int { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2 };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // The camera drawing right now (inside its image effects), or null.
    static Camera* current();
    // Lets go of the drawing storage the cameras share: the last frame's quads (with their materials and
    // vertices) and the room kept for the next frame. For a scene torn down; the next frame grows it again.
    static void ReleaseDrawStorage();

    bool orthographic() const { return true; }
    // Kept for code that reads it; drawing stays orthographic.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // High dynamic range: the camera draws into a half-float target for its image effects, where the
    // device has such targets (otherwise, and without effects, its frames stay 8-bit).
    bool hdr() const;
    void SetHdr(bool on) { allowHdr_ = on; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float value) { near_ = value; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float value) { far_ = value; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    int depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(int mode) { depthTextureMode_ = mode; }
    // Viewport in 0..1 of the target.
    Rect rect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    // Viewport in target pixels.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;
    // Null (the screen) once a shared target texture is gone.
    RenderTexture* targetTexture() const;
    void SetTargetTexture(RenderTexture* target);

    // Screen points are target pixels from the lower-left corner, z the distance along the view axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The ray from the near plane through a screen point, along the view axis.
    Ray ScreenPointToRay(Vector3 screen) const;
    // Takes every setting of other (not its position, which belongs to the object).
    void CopyFrom(const Camera& other);

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Draws this camera's view now, image effects included.
    void Render();
    // Draws the view into the camera's target with every renderer drawn through the replacement shader
    // (pass 0), without image effects and without clearing when the clear flags say Nothing. The
    // replacement tag is accepted for the callers that pass one; every renderer is replaced.
    void RenderWithShader(const class Shader* replacement, std::string_view replacementTag);
    // Quads drawn and culled by the last Render.
    int lastDrawnQuads() const { return lastDrawn_; }
    int lastCulledQuads() const { return lastCulled_; }

private:
    void DrawScene(const render::Mat4& viewProj, const render::ShaderDesc* replacement = nullptr);
    render::Mat4 ViewProjection() const;
    // Draws the depth textures the depth texture mode asks for; returns the temporaries to give back.
    std::vector<RenderTexture*> DrawDepthTextures(const render::Mat4& viewProj, int width, int height);

    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    bool allowHdr_ = false;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int depthTextureMode_ = DepthTextureNone;
    Rect rect_{0, 0, 1, 1};
    RenderTexture* target_ = nullptr;
    std::weak_ptr<Asset> targetOwner_;
    bool targetShared_ = false;
    unsigned long long serial_;
    int lastDrawn_ = 0;
    int lastCulled_ = 0;
};

}  // namespace engine
