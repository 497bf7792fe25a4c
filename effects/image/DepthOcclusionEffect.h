#pragma once
// Screen-space ambient occlusion from the camera's depth-and-normals texture: an occlusion image at
// reduced size, optionally blurred in two separable passes at full size, then combined with the frame.
// One material with five passes: 0..2 the occlusion (by quality), 3 the blur, 4 the composite.
#include <cstdint>
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/render/ImageEffect.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
class Texture;
}  // namespace engine

enum class DepthOcclusionQuality : std::int32_t { Low = 0, Medium = 1, High = 2 };

class DepthOcclusionEffect : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    std::shared_ptr<engine::Shader> OcclusionShader;
    std::shared_ptr<engine::Material> OcclusionMaterial;
    std::shared_ptr<engine::Texture> NoiseTexture;
    float Radius = 0.4f;
    DepthOcclusionQuality Quality = DepthOcclusionQuality::Medium;
    float Strength = 1.5f;
    int BlurWidth = 2;
    int Downscale = 2;
    float Falloff = 1.0f;
    float MinDepth = 0.01f;
    bool Supported = false;

    static std::shared_ptr<engine::Material> CreateEffectMaterial(const std::shared_ptr<engine::Shader>& shader);
    static void DestroyEffectMaterial(std::shared_ptr<engine::Material>& material);
    void EnsureMaterial();
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void OnDisable() override;
    void Start() override;
    void OnEnable() override;
};
