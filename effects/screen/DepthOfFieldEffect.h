#pragma once
// Blurs the frame by each pixel's depth against a focus distance: the background always, the foreground
// too when the layer mode asks. Bright spots can become bokeh shapes: one textured quad per texel of a
// small half-float texture, drawn from the shared cell meshes and added over the blurred image.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Ref.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

enum class DepthOfFieldLayers : int { BackgroundOnly = 1, BackgroundAndForeground = 2 };
enum class DepthOfFieldResolution : int { High = 2, Medium = 3, Low = 4 };
enum BokehLayerFlags : int { BokehBackground = 1, BokehForeground = 2 };

class DepthOfFieldEffect : public ScreenEffectBase {
public:
    static constexpr int DownsamplePass = 6;
    static constexpr float BokehBlurBoost = 2.0f;

    engine::Ref<engine::Transform> FocusTarget;
    std::shared_ptr<engine::Shader> BlurShader, DofShader, BokehShader;
    std::shared_ptr<engine::Material> BlurMaterial, DofMaterial, BokehMaterial;
    std::shared_ptr<engine::Texture> BokehTexture;
    engine::RenderTexture *ForegroundTexture = nullptr, *MediumTexture = nullptr, *DefocusTexture = nullptr,
                          *LowTexture = nullptr, *BokehSourceTexture = nullptr, *BokehMarkTexture = nullptr;
    DepthOfFieldLayers LayerMode = DepthOfFieldLayers::BackgroundOnly;
    DepthOfFieldResolution ResolutionLevel = DepthOfFieldResolution::Low;
    bool SimpleFocus = true;
    float FocusDistance = 1.0f;
    float FocusSmoothness = 0.5f;
    float FocusDepth = 0.0f;
    float NearCurve = 1.0f, FarCurve = 1.0f;
    float NearCurveInUse = 2.0f, FarCurveInUse = 2.0f;
    float FocusDistance01 = 0.1f;
    float FocusRange = 0.0f;
    int BlurLevel = 2;
    float MaxBlurSpread = 1.75f;
    float ForegroundExtrude = 1.15f;
    bool Visualize = false;
    int BokehLayers = BokehBackground;
    float AspectRatio = 1.25f;
    float TexelBase = 1.0f / 512.0f;
    bool BokehEnabled = false;
    bool BokehSupported = true;
    float BokehScale = 2.4f;
    float BokehIntensity = 0.15f;
    float BokehContrastThreshold = 0.1f;
    float BokehLuminanceThreshold = 0.55f;
    int BokehDownsample = 1;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    float DistanceToDepth01(float distance) const;
    int GetMediumDivider() const;
    int GetLowDivider(int divider) const;
    void AllocateTextures(bool blurForeground, engine::RenderTexture* source, int divider, int lowDivider);
    void ReleaseTextures();
    void Downsample(engine::RenderTexture* from, engine::RenderTexture* to);
    void Blur(engine::RenderTexture* from, engine::RenderTexture* to, int level, int pass, float spread);
    void BlurForeground(engine::RenderTexture* from, engine::RenderTexture* to, int level, int pass, float spread);
    void BlurFourDirections(engine::RenderTexture* from, engine::RenderTexture* to, int pass, float spread,
                            engine::RenderTexture* temp);
    void DrawBokeh(engine::RenderTexture* mark, engine::RenderTexture* quadsTarget, engine::RenderTexture* finalTarget);

    void AssignBuiltInShaders();
    // A soft round shape for the bokeh quads.
    static std::shared_ptr<engine::Texture> MakeBokehShape(int side);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BlurStep(engine::RenderTexture* from, engine::RenderTexture* to, int pass, float x, float y);
};
