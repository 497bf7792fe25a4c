#pragma once
// Maps the camera's high-range colours into the displayable range: four fixed operators driven by an
// exposure, a user curve baked into a 256 x 1 lookup texture, and two adaptive operators that measure
// the frame's average luminance and let a persistent 1 x 1 texture follow it over time.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/render/Texture.h"

namespace engine {
class Texture2D;
}

enum class ToneCurveMode : int {
    ExposureA = 0,
    UserCurve = 1,
    ExposureB = 2,
    ExposureC = 3,
    ExposureD = 4,
    AdaptiveCopies = 5,
    AdaptiveReduced = 6,
};

enum class AdaptiveTextureSize : int { Size16 = 16, Size32 = 32, Size64 = 64, Size128 = 128, Size256 = 256 };

class HdrToneCurveEffect : public ScreenEffectBase {
public:
    engine::AnimationCurve RemapCurve;
    std::shared_ptr<engine::Texture2D> CurveTexture;
    std::shared_ptr<engine::Shader> ToneShader;
    std::shared_ptr<engine::RenderTexture> AdaptationTexture;
    int Mode = static_cast<int>(ToneCurveMode::ExposureC);
    int AdaptiveTextureSize = 256;
    float Exposure = 1.5f;
    float MiddleGrey = 0.4f;
    float White = 2.0f;
    float AdaptationSpeed = 1.5f;
    engine::RenderTextureFormat AdaptiveFormat = engine::RenderTextureFormat::ARGBHalf;

    // The final pass of a mode, -1 for a mode without one.
    static int FinalPass(int mode);

    void AssignBuiltInShaders();
    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    bool CreateAdaptationTexture();
    float UpdateCurveTexture();
    engine::Material* ToneMaterial() const { return toneMaterial_.get(); }

protected:
    void OnDisable() override;

private:
    std::shared_ptr<engine::Material> toneMaterial_;
};

namespace tone_curve {
inline constexpr std::string_view RangeScale = "_RangeScale";
inline constexpr std::string_view Exposure = "_Exposure";
inline constexpr std::string_view AdaptionSpeed = "_AdaptionSpeed";
inline constexpr std::string_view CurveTexture = "_CurveTex";
inline constexpr std::string_view AdaptedLuminance = "_AdaptedLum";
inline constexpr std::string_view AdaptiveParams = "_AdaptiveParams";
}  // namespace tone_curve
