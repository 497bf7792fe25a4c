#pragma once
// Smooths the frame's edges with one of seven full-screen antialiasing programs chosen by the mode; the
// effect only picks the material, hands over the mode's settings and chooses the passes.
#include <array>
#include <memory>

#include "effects/screen/ScreenEffectBase.h"

enum class AntialiasMode : int { Mode0 = 0, Mode1 = 1, Mode2 = 2, Mode3 = 3, Mode4 = 4, Mode5 = 5, Mode6 = 6 };

class AntialiasModesEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> Mode0Shader, Mode1Shader, Mode2Shader, Mode3Shader, Mode4Shader, Mode5Shader,
        Mode6Shader;
    AntialiasMode Mode = AntialiasMode::Mode1;
    bool Mode4ShowPass = false;
    float OffsetScale = 0.2f;
    float BlurRadius = 18.0f;
    float EdgeThresholdMin = 0.05f;
    float EdgeThreshold = 0.2f;
    float EdgeSharpness = 4.0f;
    bool Mode6Sharp = false;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    std::shared_ptr<engine::Material> CurrentMaterial() const;
    void AssignBuiltInShaders();

private:
    // By mode number.
    std::array<std::shared_ptr<engine::Material>, 7> materials_;
};
