/*
 * Decides, for the effects built on it, whether they may draw, and keeps their materials. Two
 * flags carry the outcome: Supported, which each support check sets anew, and the component's
 * enabled state, which the checks clear but do not set again. A derived ValidateResources runs a
 * support check first and then prepares its materials; ReadyToDraw reads both flags afterwards.
 */
#include "effects/screen/ScreenEffectBase.h"

#include "effects/common/EffectDrawHelpers.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"

using engine::Debug;
using engine::Material;
using engine::Shader;

namespace {
constexpr int kNotSavedWithScene = 4;
constexpr const char* kUnsupportedShaderLead = "The shader ";
constexpr const char* kUnsupportedShaderMiddle = " on effect ";
}  // namespace

std::string DescribeShader(const Shader& shader) { return shader.name() + " (Shader)"; }

ScreenEffectBase::ScreenEffectBase() {
    HalfFloatSupported = true;
    Supported = true;
}

std::string ScreenEffectBase::Describe() const { return name() + " (" + classInfo().name + ")"; }

void ScreenEffectBase::OnEnable() { Supported = true; }

void ScreenEffectBase::Start() { ValidateResources(); }

engine::Camera* ScreenEffectBase::OwnCamera() const { return GetComponent<engine::Camera>().get(); }

// Bits already set on the camera are kept, since other effects may need them; without a camera the
// request is dropped.
void ScreenEffectBase::RequestDepthTextureMode(int bits) const {
    if (engine::Camera* camera = OwnCamera()) camera->SetDepthTextureMode(camera->depthTextureMode() | bits);
}

// Validation may disable the component during this very call, so enabled() has to be read after
// it.
bool ScreenEffectBase::ReadyToDraw() { return ValidateResources() && enabled(); }

// Fallback for effects that do not override it: it checks nothing and returns Supported as it
// stands.
bool ScreenEffectBase::ValidateResources() {
    Debug::LogWarning("ValidateResources is not implemented by " + Describe() + "; the effect draws nothing of its own.");
    return Supported;
}

bool ScreenEffectBase::VerifyBasicSupport() { return VerifySupport(false); }

// Call this before preparing materials, because it discards an earlier failure recorded in
// Supported. It does not enable a component that was switched off, so such an effect stays off in
// ReadyToDraw.
bool ScreenEffectBase::VerifySupport(bool needDepth) {
    Supported = true;
    // Both capability flags are refreshed ahead of the early returns, so they are current even
    // when the check fails.
    HalfFloatSupported = engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::ARGBHalf);
    ComputeCapable = engine::SystemInfo::graphicsShaderLevel() >= 50 && engine::SystemInfo::supportsComputeShaders();
    if (!engine::SystemInfo::supportsImageEffects() || !engine::SystemInfo::supportsRenderTextures()) {
        DisableUnsupported();
        return false;
    }
    if (needDepth && !engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::Depth)) {
        DisableUnsupported();
        return false;
    }
    if (needDepth) RequestDepthTextureMode(engine::DepthTextureDepth);
    return true;
}

bool ScreenEffectBase::VerifySupportHalfFloat(bool needDepth, bool needHalfFloat) {
    // Has to run before the test below, as it refreshes HalfFloatSupported.
    if (!VerifySupport(needDepth)) return false;
    if (needHalfFloat && !HalfFloatSupported) {
        DisableUnsupported();
        return false;
    }
    return true;
}

bool ScreenEffectBase::IsComputeCapable() { return ComputeCapable; }

// Callers store the result and pass it back as current, so calling this every frame allocates only
// when the shader has changed. A new material has none of the values set on the old one.
std::shared_ptr<Material> ScreenEffectBase::PrepareMaterial(const std::shared_ptr<Shader>& shader,
                                                            const std::shared_ptr<Material>& current) {
    if (!shader) {
        Debug::Log("Missing shader in " + Describe());
        // Supported stays true here, so ValidateResources can still report success; ReadyToDraw
        // catches the case through enabled().
        SetEnabled(false);
        return nullptr;
    }
    const bool supported = shader->isSupported();
    if (supported && current && current->shader() == shader) return current;
    if (!supported) {
        DisableUnsupported();
        Debug::Log(kUnsupportedShaderLead + DescribeShader(*shader) + kUnsupportedShaderMiddle + Describe() +
                   " is not supported on this platform!");
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader);
    material->hideFlags = kNotSavedWithScene;
    return material;
}

// Callers must test the result for null, since neither Supported nor the enabled state records the
// failure.
std::shared_ptr<Material> ScreenEffectBase::PrepareOptionalMaterial(const std::shared_ptr<Shader>& shader,
                                                                    const std::shared_ptr<Material>& current) {
    if (!shader) {
        Debug::Log("Missing shader in " + Describe());
        return nullptr;
    }
    const bool supported = shader->isSupported();
    if (current && current->shader() == shader && supported) return current;
    if (!supported) return nullptr;
    auto material = std::make_shared<Material>(shader);
    material->hideFlags = kNotSavedWithScene;
    return material;
}

bool ScreenEffectBase::LogShaderNotice(const std::shared_ptr<Shader>& shader) {
    Debug::Log(std::string(kUnsupportedShaderLead) + (shader ? DescribeShader(*shader) : std::string("(none)")) +
               kUnsupportedShaderMiddle + Describe() + " is in use.");
    // An absent shader counts as unsupported.
    if (!shader || !shader->isSupported()) DisableUnsupported();
    return false;
}

void ScreenEffectBase::ReportDisabled() {
    Debug::LogWarning("The image effect " + Describe() + " has been disabled as it's not supported on the current platform.");
}

// Both flags are needed: the next support check resets Supported, while the cleared enabled state
// lasts until something enables the component again.
void ScreenEffectBase::DisableUnsupported() {
    SetEnabled(false);
    Supported = false;
}

void ScreenEffectBase::DrawEdgeFrame(engine::RenderTexture* target, Material* material) {
    EffectDrawHelpers::DrawEdgeFrame(target, material);
}
