#include "platform/render/SystemInfo.h"

#include "platform/render/backend/Device.h"

namespace engine {

namespace {
const render::DeviceCaps* Caps() {
    render::Device* device = render::CurrentDevice();
    return device ? &device->Caps() : nullptr;
}
}  // namespace

bool SystemInfo::supportsImageEffects() { return Caps() && Caps()->imageEffects; }
bool SystemInfo::supportsRenderTextures() { return Caps() && Caps()->renderTargets; }
bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    render::Device* device = render::CurrentDevice();
    return device && device->SupportsRenderTextureFormat(format);
}
int SystemInfo::maxTextureSize() { return Caps() ? Caps()->maxTextureSize : 0; }
int SystemInfo::supportedRenderTargetCount() { return Caps() && Caps()->renderTargets ? 1 : 0; }
std::string SystemInfo::graphicsDeviceName() { return Caps() ? Caps()->renderer : std::string(); }
std::string SystemInfo::graphicsDeviceVersion() { return Caps() ? Caps()->version : std::string(); }
int SystemInfo::graphicsShaderLevel() { return Caps() ? 30 : 0; }

}  // namespace engine
