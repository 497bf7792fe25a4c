/*
 * Answers capability questions by asking the current device afresh each time, so a change of
 * device or of its profile shows at the next call. Most answers are read from a copy of the
 * capabilities already narrowed by the profile; the format question goes to the device itself.
 * Without a device the answers are false, zero or an empty string.
 */
#include "platform/render/SystemInfo.h"

#include <optional>

#include "platform/render/backend/Device.h"

namespace engine {

namespace {
std::optional<render::DeviceCaps> Caps() {
    render::Device* device = render::CurrentDevice();
    // CurrentDevice also gives null off the device thread, so a query from a worker gets the same
    // answers as one with no device open.
    if (!device) return std::nullopt;
    return device->EffectiveCaps();
}
}  // namespace

bool SystemInfo::supportsImageEffects() {
    auto caps = Caps();
    return caps && caps->imageEffects;
}
bool SystemInfo::supportsRenderTextures() {
    auto caps = Caps();
    return caps && caps->renderTargets;
}
bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    render::Device* device = render::CurrentDevice();
    return device && device->AllowsRenderTextureFormat(format);
}
bool SystemInfo::supportsComputeShaders() {
    auto caps = Caps();
    return caps && caps->computeShaders;
}
bool SystemInfo::supports3DTextures() {
    auto caps = Caps();
    return caps && caps->textures3D;
}
int SystemInfo::maxTextureSize() {
    auto caps = Caps();
    return caps ? caps->maxTextureSize : 0;
}
int SystemInfo::supportedRenderTargetCount() {
    auto caps = Caps();
    // The && binds tighter than the ?:, so this reads (caps && renderTargets) ? 1 : 0.
    return caps && caps->renderTargets ? 1 : 0;
}
std::string SystemInfo::graphicsDeviceName() {
    auto caps = Caps();
    return caps ? caps->renderer : std::string();
}
std::string SystemInfo::graphicsDeviceVersion() {
    auto caps = Caps();
    return caps ? caps->version : std::string();
}
int SystemInfo::graphicsShaderLevel() {
    auto caps = Caps();
    return caps ? caps->shaderLevel : 0;
}

}  // namespace engine
