#pragma once
// Blurs the frame along the scene's apparent motion since the previous frame: one direction from the
// camera's turn and move (method 0), or a per-pixel velocity buffer from the depth texture and the two
// view-projections, blurred directly (1) or through tile maxima and a reconstruction (2 to 4).
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Texture;
}  // namespace engine

enum class MotionBlurMethod : int { CameraMotion = 0, Velocity = 1, Tiled = 2, TiledCompute = 3, TiledAlternate = 4 };

class MotionBlurEffect : public ScreenEffectBase {
public:
    static constexpr int MaxRadius = 10;

    MotionBlurMethod Method = MotionBlurMethod::Tiled;
    bool Preview = false;
    engine::Vector3 PreviewScale{1, 1, 1};
    float MovementScale = 0.0f;
    float RotationScale = 1.0f;
    float MaxVelocity = 8.0f;
    float MinVelocity = 0.1f;
    float VelocityScale = 0.375f;
    float SoftZDistance = 0.005f;
    int VelocityDownsample = 1;
    int ExcludeLayers = 0;
    float Jitter = 0.05f;
    bool ShowVelocity = false;
    float ShowVelocityScale = 1.0f;
    std::shared_ptr<engine::Shader> BlurShader;
    std::shared_ptr<engine::Shader> ComputeBlurShader;
    std::shared_ptr<engine::Shader> ExcludeShader;
    std::shared_ptr<engine::Texture> NoiseTexture;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    void ComputeViewProjection();
    void RememberFrame();
    void SmoothPosition();
    static int DivideRoundUp(int x, int d);
    engine::Camera* GetAuxCamera();

    // The programs of this client for the three shader fields.
    void AssignBuiltInShaders();

    const engine::Matrix4x4& CurrentViewProjection() const { return currentViewProjection_; }
    const engine::Matrix4x4& PreviousViewProjection() const { return previousViewProjection_; }
    engine::GameObject* AuxCamera() const { return auxCamera_.get(); }
    const std::shared_ptr<engine::Material>& BlurMaterial() const { return material_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Material> material_;
    std::shared_ptr<engine::Material> computeMaterial_;
    engine::Ref<engine::GameObject> auxCamera_;
    engine::Matrix4x4 currentViewProjection_;
    engine::Matrix4x4 previousViewProjection_;
    int previousFrameCount_ = 0;
    bool wasActive_ = false;
    engine::Vector3 previousForward_{0, 0, 1};
    engine::Vector3 previousRight_{1, 0, 0};
    engine::Vector3 previousUp_{0, 1, 0};
    engine::Vector3 previousPosition_{0, 0, 0};
};
