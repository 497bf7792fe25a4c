#pragma once
// Motion blur by a full-size history image kept from frame to frame: each frame is blended into the
// history, and the history is what the camera shows.
#include <memory>

#include "effects/image/CameraEffectBase.h"

class AccumulationBlurEffect : public CameraEffectBase {
public:
    std::shared_ptr<engine::RenderTexture> AccumulationTexture;
    float Persistence = 0.8f;
    bool SmoothHistory = false;

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void Start() override;
    void OnDisable() override;
};
