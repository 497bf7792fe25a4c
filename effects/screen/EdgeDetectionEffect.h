#pragma once
// Draws the frame with its edges found from the camera's depth texture (modes 2, 3 and above) or its
// depth-and-normals texture (modes 0 and 1) darkened; the mode is also the pass drawn.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Color.h"

enum class EdgeDetectionMode : int { TriangleDepthNormals = 0, RobertsCrossDepthNormals = 1, SobelDepth = 2, SobelDepthThin = 3 };

class EdgeDetectionEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> EdgeShader;
    EdgeDetectionMode Mode = EdgeDetectionMode::SobelDepthThin;
    float DepthSensitivity = 1.0f;
    float NormalSensitivity = 1.0f;
    float LuminanceThreshold = 0.2f;
    float EdgeExponent = 1.0f;
    float SampleDistance = 1.0f;
    float EdgesOnly = 0.0f;
    engine::Color EdgesOnlyColor{1, 1, 1, 1};
    EdgeDetectionMode PreviousMode = EdgeDetectionMode::SobelDepthThin;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void SetCameraFlag();
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& EdgeMaterial() const { return material_; }

protected:
    void Start() override { PreviousMode = Mode; }
    void OnEnable() override { SetCameraFlag(); }

private:
    std::shared_ptr<engine::Material> material_;
};
