#pragma once
// Darkens creases and corners: ambient occlusion estimated per pixel from the depth texture and the
// projection, blurred, and composited over the frame.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

namespace engine {
class Texture;
}

class ScreenOcclusionEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Texture> NoiseTexture;
    std::shared_ptr<engine::Shader> OcclusionShader;
    float Intensity = 0.5f;
    float Radius = 0.2f;
    int BlurIterations = 1;
    float BlurFilterDistance = 1.25f;
    int Downsample = 0;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& OcclusionMaterial() const { return material_; }

protected:
    void OnDisable() override { material_.reset(); }

private:
    std::shared_ptr<engine::Material> material_;
};
