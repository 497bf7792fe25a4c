#pragma once
// Blurs a quarter-size copy of the frame once (vertical, then horizontal) and combines it with the
// frame by an intensity above a threshold.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

class QuarterBlurCompositeEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> BlurShader;
    std::shared_ptr<engine::Shader> CompositeShader;
    float Intensity = 0.5f;
    float Threshold = 0.0f;
    float BlurSpread = 1.0f;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& BlurMaterial() const { return blur_; }

private:
    std::shared_ptr<engine::Material> blur_, composite_;
};
