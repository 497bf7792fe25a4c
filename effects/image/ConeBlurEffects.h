#pragma once
// Blurs of a quarter-size copy of the frame by four-tap passes whose taps move outwards pass by pass:
// ConeBlurEffect shows the blurred copy, SoftGlowEffect lays a tinted one over the frame as a glow.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/ImageEffect.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

class ConeBlurEffect : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    std::shared_ptr<engine::Shader> BlurShader;
    int Iterations = 3;
    float Spread = 0.6f;

    // One material for every cone blur, made from the shader of the first that asks.
    static std::shared_ptr<engine::Material> SharedMaterial;
    engine::Material* GetMaterial();
    void ConePass(engine::RenderTexture* source, engine::RenderTexture* destination, int iteration);
    void QuarterDownsample(engine::RenderTexture* source, engine::RenderTexture* destination);
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    // Runs the passes once between small throwaway images, so that the driver has built what they draw
    // with before the blur first shows (a software rasteriser takes a few hundred milliseconds for it,
    // which would fall on the frame the blur appears). Nothing without a device or a usable shader.
    void Prepare();

protected:
    void OnDisable() override;
    void Start() override;
};

class SoftGlowEffect : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    std::shared_ptr<engine::Shader> CompositeShader;
    std::shared_ptr<engine::Shader> BlurShader;
    std::shared_ptr<engine::Shader> DownsampleShader;
    float Intensity = 1.5f;
    int Iterations = 3;
    float Spread = 0.7f;
    engine::Color Tint{1, 1, 1, 0};

    engine::Material* GetCompositeMaterial();
    engine::Material* GetBlurMaterial();
    engine::Material* GetDownsampleMaterial();
    void ConePass(engine::RenderTexture* source, engine::RenderTexture* destination, int iteration);
    void QuarterDownsample(engine::RenderTexture* source, engine::RenderTexture* destination);
    void CompositeGlow(engine::RenderTexture* glow, engine::RenderTexture* destination);
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void OnDisable() override;
    void Start() override;

private:
    std::shared_ptr<engine::Material> CompositeMaterial;
    std::shared_ptr<engine::Material> BlurMaterial;
    std::shared_ptr<engine::Material> DownsampleMaterial;
};
