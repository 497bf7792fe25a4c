#pragma once
// Turns the frame into a full-size prepass image by depth, blurs a half-size copy of it a number of
// times and combines the frame with the sharp and blurred prepass images: far parts soften.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

class DepthBlurCompositeEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> BlurShader;
    std::shared_ptr<engine::Shader> PrepassShader;
    std::shared_ptr<engine::Shader> ApplyShader;
    float Intensity = 0.5f;
    int BlurIterations = 1;
    float BlurSpread = 1.0f;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& BlurMaterial() const { return blur_; }

private:
    std::shared_ptr<engine::Material> blur_, prepass_, apply_;
};
