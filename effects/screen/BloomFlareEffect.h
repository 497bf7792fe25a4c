#pragma once
// Makes bright parts of the frame glow: a quarter-size bright pass blurred in widening rounds, optional
// lens flares (mirrored ghosts, stretched streaks or both) made from the same bright pixels, composited
// over the frame. Works in half-float textures when the frame itself is half-float.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Color.h"

namespace engine {
class Texture;
}

enum class BloomBlendMode : int { Screen = 0, Add = 1 };
enum class BloomHdrMode : int { Auto = 0, On = 1, Off = 2 };
enum class BloomQuality : int { Low = 0, High = 1 };
enum class FlareMode : int { Ghosts = 0, Streaks = 1, StreaksAndGhosts = 2 };

class BloomFlareEffect : public ScreenEffectBase {
public:
    BloomBlendMode BlendMode = BloomBlendMode::Add;
    BloomHdrMode HdrMode = BloomHdrMode::Auto;
    float BlurSpread = 2.5f;
    BloomQuality Quality = BloomQuality::High;
    float Intensity = 0.5f;
    float Threshold = 0.5f;
    engine::Color ThresholdColor{1, 1, 1, 1};
    int BlurIterations = 2;
    int StreakBlurIterations = 2;
    float FlareRotation = 0.0f;
    FlareMode Flares = FlareMode::Streaks;
    float StreakWidth = 2.5f;
    float FlareIntensity = 0.0f;
    float FlareThreshold = 0.3f;
    float FlareSaturation = 0.75f;
    engine::Color FlareColorA{0.4f, 0.4f, 0.8f, 0.75f};
    engine::Color FlareColorB{0.4f, 0.8f, 0.8f, 0.75f};
    engine::Color FlareColorC{0.8f, 0.4f, 0.8f, 0.75f};
    engine::Color FlareColorD{0.8f, 0.4f, 0.0f, 0.75f};
    std::shared_ptr<engine::Texture> FlareMask;
    std::shared_ptr<engine::Shader> FlareShader;
    std::shared_ptr<engine::Shader> BlendShader;
    std::shared_ptr<engine::Shader> BlurFlareShader;
    std::shared_ptr<engine::Shader> BrightPassShader;

    // Recomputed at the start of every rendered frame.
    bool UseHdr = false;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    void BrightPass(float threshold, engine::RenderTexture* from, engine::RenderTexture* to);
    void BrightPass(engine::Color threshold, engine::RenderTexture* from, engine::RenderTexture* to);
    void AddInto(float amount, engine::RenderTexture* from, engine::RenderTexture* to);
    void BlendGhosts(engine::RenderTexture* from, engine::RenderTexture* to);
    void ApplyFlareMask(engine::RenderTexture* from, engine::RenderTexture* to);

    void AssignBuiltInShaders();

private:
    std::shared_ptr<engine::Material> blend_, flare_, blur_, bright_;
};
