/*
 * Declares the settings, helper steps and materials of the effect. The settings are plain public
 * fields read while a frame is drawn, so a change shows in the next one; changed shaders reach the
 * materials through ValidateResources.
 */
#pragma once
// The second bloom: bright parts glow on quarter-size textures, with optional lens flares (ghosts,
// streaks or both), each step drawn by a program of its own, a vignette step and a quarter-size composite.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Color.h"

namespace engine {
class Texture;
}

// The values are used directly as pass numbers of the blend shader, so they must match its pass
// order.
enum class BloomLensBlendMode : int { Screen = 0, Add = 1 };
enum class BloomLensHdrMode : int { Auto = 0, On = 1, Off = 2 };
enum class BloomLensFlareMode : int { Ghosts = 0, Streaks = 1, StreaksAndGhosts = 2 };

class BloomLensEffect : public ScreenEffectBase {
public:
    BloomLensBlendMode BlendMode = BloomLensBlendMode::Add;
    BloomLensHdrMode HdrMode = BloomLensHdrMode::Auto;
    // In 1/512 of the frame height; it also sets the step of the streaks.
    float BlurSpread = 1.5f;
    // Share of the source alpha in the bright pass: 0 ignores alpha, 1 multiplies by it.
    float AlphaMask = 0.5f;
    float Intensity = 1.0f;
    float Threshold = 0.5f;
    int BlurIterations = 2;
    bool FlaresOn = false;
    int StreakBlurIterations = 2;
    BloomLensFlareMode FlareMode = BloomLensFlareMode::Streaks;
    float StreakWidth = 3.5f;
    float FlareIntensity = 1.0f;
    float FlareThreshold = 0.3f;
    // Tints the streaks as well, with its alpha as an extra strength factor.
    engine::Color FlareColorA{0.4f, 0.4f, 0.8f, 0.75f};
    engine::Color FlareColorB{0.4f, 0.8f, 0.8f, 0.75f};
    engine::Color FlareColorC{0.8f, 0.4f, 0.8f, 0.75f};
    engine::Color FlareColorD{0.8f, 0.4f, 0.0f, 0.75f};
    // When set, replaces the computed vignette.
    std::shared_ptr<engine::Texture> FlareMask;
    std::shared_ptr<engine::Shader> BlendShader, FlareShader, VignetteShader, BlurShader, AddShader, StreakShader,
        BrightPassShader;

    // Recomputed for each frame that is drawn; BrightPass reads it, so it must be current before
    // that call.
    bool UseHdr = false;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void BrightPass(float threshold, float alphaMask, engine::RenderTexture* from, engine::RenderTexture* to);
    void Vignette(float amount, engine::RenderTexture* from, engine::RenderTexture* to);
    void BlendGhosts(engine::RenderTexture* from, engine::RenderTexture* to);
    void AddInto(float amount, engine::RenderTexture* from, engine::RenderTexture* to);

    void AssignBuiltInShaders();

    const std::shared_ptr<engine::Material>& BrightPassMaterial() const { return bright_; }

private:
    std::shared_ptr<engine::Material> blend_, flare_, vignette_, blur_, add_, streak_, bright_;
};
