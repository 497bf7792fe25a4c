/*
 * Declares the overlay's settings, its blend modes and the uniform names shared with the shader.
 */
#pragma once
// A fixed texture blended over the whole frame with a chosen blend mode (the shader's pass) and strength.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

namespace engine {
class Texture2D;
}

// The values are pass indices, so a new mode needs a pass at the same position in
// AssignBuiltInShaders.
enum class OverlayBlendMode : int { Additive = 0, ScreenBlend = 1, Multiply = 2, Overlay = 3, AlphaBlend = 4 };

class TextureOverlayEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Texture2D> OverlayTexture;
    std::shared_ptr<engine::Shader> OverlayShader;
    int BlendMode = static_cast<int>(OverlayBlendMode::Overlay);
    // The shader clamps this to 0..1; at 0 the frame keeps its colours.
    float Intensity = 1.0f;

    void AssignBuiltInShaders();
    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    // Null until the material has been prepared.
    engine::Material* OverlayMaterial() const { return overlayMaterial_.get(); }

private:
    std::shared_ptr<engine::Material> overlayMaterial_;
};

namespace texture_overlay {
// Spelled exactly as in the shader template.
inline constexpr std::string_view UvTransform = "_UvTransform";
inline constexpr std::string_view Intensity = "_Intensity";
inline constexpr std::string_view Overlay = "_Overlay";
}  // namespace texture_overlay
