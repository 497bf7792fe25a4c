#pragma once
// A blur whose strength follows a blur area and a largest blur size, in two shapes and three quality
// levels, optionally at reduced size with a composite at full size.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

enum class FocusBandMode : int { Band = 0, Radial = 1 };
enum class FocusBandQuality : int { Low = 0, Medium = 1, High = 2 };

class FocusBandBlurEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> BlurShader;
    int Mode = static_cast<int>(FocusBandMode::Band);
    int Quality = static_cast<int>(FocusBandQuality::Medium);
    float BlurArea = 1.0f;
    float MaxBlurSize = 5.0f;
    int Downsample = 0;

    void AssignBuiltInShaders();
    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    engine::Material* BlurMaterial() const { return blurMaterial_.get(); }

private:
    std::shared_ptr<engine::Material> blurMaterial_;
};

namespace focus_band {
inline constexpr std::string_view MaxBlurSize = "_BlurSize";
inline constexpr std::string_view BlurArea = "_BlurArea";
inline constexpr std::string_view ReducedBlur = "_Blurred";
inline constexpr std::string_view Radial = "_Radial";
inline constexpr int CompositePass = 6;
}  // namespace focus_band
