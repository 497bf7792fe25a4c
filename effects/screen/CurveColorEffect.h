#pragma once
// Remaps the frame's colours through per-channel response curves sampled into small ramp textures;
// an advanced form blends a near and a far set of curves by depth, and an optional second pass replaces
// one chosen colour by another.
#include <memory>
#include <optional>

#include "effects/screen/ResponseCurve.h"
#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Color.h"

namespace engine {
class Texture2D;
}

enum class CurveColorMode : int { Simple = 0, Advanced = 1 };

class CurveColorEffect : public ScreenEffectBase {
public:
    std::optional<ResponseCurve> RedCurve, GreenCurve, BlueCurve;
    std::optional<ResponseCurve> DepthCurve;
    std::optional<ResponseCurve> DepthRedCurve, DepthGreenCurve, DepthBlueCurve;
    bool UseDepth = false;
    float Saturation = 1.0f;
    bool Selective = false;
    engine::Color SelectiveFromColor{1, 1, 1, 1};
    engine::Color SelectiveToColor{1, 1, 1, 1};
    CurveColorMode Mode = CurveColorMode::Simple;
    std::shared_ptr<engine::Shader> SimpleShader, DepthShader, SelectiveShader;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void UpdateRamps();
    void RefreshRamps() { UpdateRamps(); }
    void AssignBuiltInShaders();

    const std::shared_ptr<engine::Texture2D>& ChannelRamp() const { return channelRamp_; }
    const std::shared_ptr<engine::Texture2D>& DepthChannelRamp() const { return depthChannelRamp_; }
    const std::shared_ptr<engine::Texture2D>& DepthRamp() const { return depthRamp_; }
    bool RampsPending() const { return rampsPending_; }

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Material> simple_, depth_, selective_;
    std::shared_ptr<engine::Texture2D> channelRamp_, depthChannelRamp_, depthRamp_;
    bool rampsPending_ = true;
};
