#pragma once
// Effects that hand their parameters to one material and draw the frame through it in one blit.
#include <memory>

#include "effects/image/CameraEffectBase.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Texture;
}

class ShaderTextureEffect : public CameraEffectBase {
public:
    std::shared_ptr<engine::Texture> InputTexture;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

class ShaderTextureValueEffect : public CameraEffectBase {
public:
    std::shared_ptr<engine::Texture> InputTexture;
    float InputValue = 0.0f;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

class PlainShaderEffect : public CameraEffectBase {
public:
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

class SwirlEffect : public CameraEffectBase {
public:
    engine::Vector2 Radius{0.3f, 0.3f};
    float Angle = 50.0f;
    engine::Vector2 Center{0.5f, 0.5f};
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

// The swirl over a wider area.
class WideSwirlEffect : public SwirlEffect {
public:
    WideSwirlEffect() { Radius = {0.4f, 0.4f}; }
};
