#pragma once
// Shafts of light radiating from a light's place on the screen: the parts of the frame that shafts
// start from are marked in a reduced buffer, smeared radially away from the light and laid over the
// frame in the light's colour.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

// Size of the shaft buffer against the source.
enum class LightShaftResolution : int { Quarter = 0, Half = 1, Full = 2 };
enum class LightShaftBlend : int { Screen = 0, Add = 1 };

class RadialLightShaftEffect : public ScreenEffectBase {
public:
    engine::Ref<engine::Transform> LightSource;
    std::shared_ptr<engine::Shader> ShaftShader;
    std::shared_ptr<engine::Shader> ClearShader;
    int Resolution = static_cast<int>(LightShaftResolution::Half);
    int BlendMode = static_cast<int>(LightShaftBlend::Screen);
    int BlurIterations = 2;
    engine::Color LightColor{1, 1, 1, 1};
    float ShaftBlurRadius = 2.5f;
    float ShaftIntensity = 1.15f;
    float SkyWeight = 0.75f;
    float MaxRadius = 0.75f;
    bool UseDepthTexture = true;

    // The programs of this client for the two shader fields.
    void AssignBuiltInShaders();
    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    std::shared_ptr<engine::Material> shaftMaterial_;
    std::shared_ptr<engine::Material> clearMaterial_;
};

namespace light_shaft {
inline constexpr std::string_view BlurRadius = "_SmearRadius";
inline constexpr std::string_view LightPosition = "_LightPosition";
inline constexpr std::string_view SkyWeight = "_SkyWeight";
inline constexpr std::string_view SkyTexture = "_SkyTexture";
inline constexpr std::string_view Color = "_LightColor";
inline constexpr std::string_view ShaftTexture = "_ShaftTex";
}  // namespace light_shaft
