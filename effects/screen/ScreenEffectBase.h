#pragma once
// The common base of the post-processing effects that scenes put on cameras. It checks what the device
// can do, prepares materials from the effect's shaders, switches the effect off when it cannot run and
// says so in the log. It does no image processing of its own.
//
// Every effect follows one protocol: ValidateResources() runs at Start and at the top of every
// OnRenderImage; when it fails (or the effect switched itself off in it) the frame is copied unchanged,
// so a missing shader never leaves the frame blank. Temporaries come from the pool and go back within
// the same OnRenderImage.
#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/render/ImageEffect.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

class ScreenEffectBase : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    ScreenEffectBase();

    // The device can render into four-channel half-float textures; refreshed by every support check.
    bool HalfFloatSupported = true;
    // Shader level 50 or more and compute programs; refreshed by every support check.
    bool ComputeCapable = false;
    // The effect may run: true on enable and at the start of every support check.
    bool Supported = true;

    // Draws a frame one texel wide along the four edges of target with every pass of material.
    virtual void DrawEdgeFrame(engine::RenderTexture* target, engine::Material* material);
    virtual void DisableUnsupported();
    // Logs that the shader is in use and disables the effect when the shader is unsupported. Always false.
    virtual bool LogShaderNotice(const std::shared_ptr<engine::Shader>& shader);
    virtual void ReportDisabled();
    virtual bool IsComputeCapable();
    virtual bool VerifySupportHalfFloat(bool needDepth, bool needHalfFloat);
    virtual bool VerifySupport(bool needDepth);
    virtual bool ValidateResources();
    virtual bool VerifyBasicSupport();
    // Lenient: a missing or unsupported shader gives no material and leaves the effect enabled.
    virtual std::shared_ptr<engine::Material> PrepareOptionalMaterial(const std::shared_ptr<engine::Shader>& shader,
                                                                      const std::shared_ptr<engine::Material>& current);
    // Strict: a missing shader disables the component, an unsupported one disables the effect.
    virtual std::shared_ptr<engine::Material> PrepareMaterial(const std::shared_ptr<engine::Shader>& shader,
                                                              const std::shared_ptr<engine::Material>& current);

    // "<object name> (<type>)", how messages name the effect.
    std::string Describe() const;

protected:
    void OnEnable() override;
    void Start() override;

    // The camera on this object, or null.
    engine::Camera* OwnCamera() const;
    // ORs depth texture mode bits into the camera's mode.
    void RequestDepthTextureMode(int bits) const;
    // ValidateResources(), and the effect still enabled after it (a missing shader disables the
    // component without clearing Supported; that frame must not draw with an absent material).
    bool ReadyToDraw();
};

// Text form of a shader in messages.
std::string DescribeShader(const engine::Shader& shader);
