/*
 * Holds the settings of the lens effect, the shaders and materials it draws with, and the uniform
 * names that carry the settings into the shaders.
 */
#pragma once
// Lens faults: the frame darkened and optionally blurred towards its borders (vignetting), then its
// colours split towards the edges (chromatic aberration), simple or advanced.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

// The value is compared as a plain int when the aberration pass is picked.
enum class AberrationMode : int { Simple = 0, Advanced = 1 };

class LensVignetteEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> VignetteShader;
    std::shared_ptr<engine::Shader> BlurShader;
    std::shared_ptr<engine::Shader> AberrationShader;
    // The member hides the enum of the same name inside the class, hence the leading :: in the
    // initializer.
    int AberrationMode = static_cast<int>(::AberrationMode::Simple);
    float Intensity = 0.375f;
    float ChromaticAberration = 0.2f;
    float AxialAberration = 0.5f;
    // Zero skips the half-size blur buffers altogether.
    float Blur = 0.0f;
    // Tap distance in units of 1/512 of the picture height.
    float BlurSpread = 0.75f;
    // The shader gets the reciprocal: 0.25 becomes 4, which its own factor of 0.25 turns into a
    // weight equal to the luminance.
    float LuminanceDependency = 0.25f;
    float BlurDistance = 2.5f;

    void AssignBuiltInShaders();
    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    // Null until a material has been prepared; the effect keeps ownership.
    engine::Material* VignetteMaterial() const { return vignetteMaterial_.get(); }
    engine::Material* AberrationMaterial() const { return aberrationMaterial_.get(); }

private:
    std::shared_ptr<engine::Material> vignetteMaterial_;
    std::shared_ptr<engine::Material> blurMaterial_;
    std::shared_ptr<engine::Material> aberrationMaterial_;
};

namespace lens_vignette {
// These must match the uniform names in the shader strings exactly.
inline constexpr std::string_view BlurOffsets = "_BlurOffsets";
inline constexpr std::string_view Intensity = "_Intensity";
inline constexpr std::string_view Blur = "_Blur";
inline constexpr std::string_view BlurredTexture = "_VignetteTex";
inline constexpr std::string_view ChromaticAberration = "_ChromaticAberration";
inline constexpr std::string_view AxialAberration = "_AxialAberration";
inline constexpr std::string_view Luminance = "_Luminance";
inline constexpr std::string_view BlurDistance = "_BlurDistance";
}  // namespace lens_vignette
