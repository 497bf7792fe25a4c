#pragma once
// Adjusts the frame to its overall brightness, following brightness changes gradually: each frame the
// brightness is reduced to one texel and blended into a one-texel state kept from frame to frame.
#include <array>
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/render/ImageEffect.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

class AdaptiveContrastEffect : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    std::array<std::shared_ptr<engine::RenderTexture>, 2> AdaptedTextures;
    std::shared_ptr<engine::Shader> LuminanceShader;
    std::shared_ptr<engine::Shader> ReduceShader;
    std::shared_ptr<engine::Shader> AdaptShader;
    std::shared_ptr<engine::Shader> ApplyShader;
    float AdaptSpeed = 0.02f;
    float LowerLimit = 0.2f;
    float UpperLimit = 0.6f;
    int CurrentIndex = 0;

    engine::Material* GetLuminanceMaterial();
    engine::Material* GetReduceMaterial();
    engine::Material* GetAdaptMaterial();
    engine::Material* GetApplyMaterial();
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void UpdateAdaptation(engine::RenderTexture* brightness);
    // The share of the way to this frame's brightness: AdaptSpeed per 1/30 s whatever the frame rate.
    float AdaptationRate(float frameTime) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureAdaptedTextures();
    std::shared_ptr<engine::Material> LuminanceMaterial;
    std::shared_ptr<engine::Material> ReduceMaterial;
    std::shared_ptr<engine::Material> AdaptMaterial;
    std::shared_ptr<engine::Material> ApplyMaterial;
};
