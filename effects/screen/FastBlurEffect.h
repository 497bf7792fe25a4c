#pragma once
// A cheap blur of the whole frame: shrunk by a power of two, blurred by vertical and horizontal steps
// whose spread grows by one texel per iteration, stretched back over the destination.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

enum class FastBlurKind : int { Standard = 0, Alternative = 1 };

class FastBlurEffect : public ScreenEffectBase {
public:
    int Downsample = 1;
    float BlurSize = 3.0f;
    int BlurIterations = 2;
    FastBlurKind BlurKind = FastBlurKind::Standard;
    std::shared_ptr<engine::Shader> BlurShader;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& BlurMaterial() const { return material_; }

protected:
    void OnDisable() override { material_.reset(); }

private:
    std::shared_ptr<engine::Material> material_;
};
