#pragma once
// Bends the frame as a lens would, with horizontal and vertical strengths corrected for the aspect ratio.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

class LensDistortionEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> DistortionShader;
    float StrengthX = 0.05f;
    float StrengthY = 0.05f;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& DistortionMaterial() const { return material_; }

private:
    std::shared_ptr<engine::Material> material_;
};
