#pragma once
// What the current device can do, answered from the device itself (all false/empty without one).
#include <string>

#include "platform/render/Texture.h"

namespace engine {

class SystemInfo {
public:
    static bool supportsImageEffects();
    static bool supportsRenderTextures();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    // This renderer has no compute, 3D texture or instancing paths, on any device.
    static bool supportsComputeShaders() { return false; }
    static bool supports3DTextures() { return false; }
    static bool supportsInstancing() { return false; }
    static int maxTextureSize();
    static int supportedRenderTargetCount();
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceVersion();
    // 30: programs of OpenGL ES 3.0 class.
    static int graphicsShaderLevel();
};

}  // namespace engine
