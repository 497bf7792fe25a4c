#pragma once
// Lays a noise tile over the frame as grain. The screen is cut into a grid of small quads, each showing
// the tile at a random texel offset drawn anew every frame, so the grain moves. Its strength is split
// into black, white and general intensities around a mid grey, per channel or monochrome; a softness
// draws the grid into a smaller texture that a second pass combines with the frame.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Texture.h"

namespace engine {
class Texture2D;
}

class NoiseGrainEffect : public ScreenEffectBase {
public:
    static constexpr float TileAmount = 64.0f;

    std::shared_ptr<engine::Texture2D> NoiseTexture;
    std::shared_ptr<engine::Shader> NoiseShader;
    std::shared_ptr<engine::Shader> ComputeGrainShader;
    float IntensityMultiplier = 0.25f;
    float GeneralIntensity = 0.5f;
    float BlackIntensity = 1.0f;
    float WhiteIntensity = 1.0f;
    float MidGrey = 0.2f;
    bool UseComputeGrain = false;
    float Softness = 0.0f;
    bool Monochrome = false;
    engine::Vector3 Intensities{1, 1, 1};
    engine::Vector3 Tiling{64, 64, 64};
    float MonochromeTiling = 64.0f;
    engine::FilterMode NoiseFilterMode = engine::FilterMode::Bilinear;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    static void DrawNoiseQuadGrid(engine::RenderTexture* source, engine::RenderTexture* dest, engine::Material* material,
                                  engine::Texture* noise, int pass);
    void AssignBuiltInShaders();
    // A tile of uniform noise for scenes without one of their own.
    static std::shared_ptr<engine::Texture2D> MakeNoiseTile(int side, unsigned seed);
    const std::shared_ptr<engine::Material>& NoiseMaterial() const { return noise_; }

private:
    void SetParameters(engine::Material& material, bool tiling) const;
    std::shared_ptr<engine::Material> noise_, computeGrain_;
};
