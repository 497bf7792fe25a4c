#pragma once
// Animated grain and scratches over the frame from two tiling textures: new grain offsets and
// strengths every frame, and the scratches moved to a new random place at random intervals.
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector4.h"
#include "platform/render/ImageEffect.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
class Texture;
}  // namespace engine

class FilmGrainEffect : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    std::shared_ptr<engine::Texture> GrainTexture;
    std::shared_ptr<engine::Texture> ScratchTexture;
    std::shared_ptr<engine::Shader> MonoShader;
    std::shared_ptr<engine::Shader> ColorShader;
    bool Monochrome = true;
    bool ColorUnsupported = false;
    float GrainStrengthLow = 0.1f;
    float GrainStrengthHigh = 0.2f;
    float GrainPixelSize = 2.0f;
    float ScratchStrengthLow = 0.05f;
    float ScratchStrengthHigh = 0.25f;
    float ScratchRate = 10.0f;
    float ScratchWobble = 0.01f;
    float ScratchTimeLeft = 0.0f;
    float ScratchX = 0.0f;
    float ScratchY = 0.0f;

    engine::Material* GetMaterial();
    void ClampSettings();
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Material> MonoMaterial;
    std::shared_ptr<engine::Material> ColorMaterial;
    bool warnedMissingTexture_ = false;
};
