#pragma once
// Adds fog by distance and height. One full-screen quad carries in each vertex's z the row of its
// frustum corner; the material gets the four corner rays (reaching the far plane), the camera position
// and the fog settings, so the program rebuilds each pixel's world position from the depth texture.
// The pass drawn is the fog mode: 0 distance and height, 1 distance only, 2 height only.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Color.h"

enum class HeightFogMode : int { DistanceAndHeight = 0, Distance = 1, Height = 2 };

class HeightFogEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> FogShader;
    HeightFogMode FogMode = HeightFogMode::DistanceAndHeight;
    float CameraNear = 0.5f;
    float CameraFar = 50.0f;
    float CameraFov = 60.0f;
    float CameraAspect = 1.333333f;
    float StartDistance = 200.0f;
    float GlobalDensity = 1.0f;
    float HeightScale = 100.0f;
    float Height = 0.0f;
    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1};

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    static void DrawFrustumQuad(engine::RenderTexture* source, engine::RenderTexture* dest, engine::Material* material,
                                int pass);
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& FogMaterial() const { return material_; }

private:
    std::shared_ptr<engine::Material> material_;
};
