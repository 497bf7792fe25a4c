#pragma once
// A low-cost glow: the frame reduced to a quarter or half through a threshold, blurred by pass pairs whose
// spread grows each iteration, and added over the full-size frame. One material holds every pass.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

enum class BloomResolution : int { Low = 0, High = 1 };
enum class BloomBlurKind : int { Standard = 0, Alternative = 1 };

class QuickBloomEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> BloomShader;
    float Threshold = 0.25f;
    float Intensity = 0.75f;
    float BlurSize = 1.0f;
    BloomResolution Resolution = BloomResolution::Low;
    int BlurIterations = 1;
    BloomBlurKind BlurKind = BloomBlurKind::Standard;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& BloomMaterial() const { return material_; }

protected:
    void OnDisable() override { material_.reset(); }

private:
    std::shared_ptr<engine::Material> material_;
};
