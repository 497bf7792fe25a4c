#pragma once
// What the current device can do, answered from the device under its capability profile (all
// false/empty without one).
#include <string>

#include "platform/render/Texture.h"

namespace engine {

class SystemInfo {
public:
    static bool supportsImageEffects();
    static bool supportsRenderTextures();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static bool supportsComputeShaders();
    static bool supports3DTextures();
    // This renderer has no instancing path on any device.
    static bool supportsInstancing() { return false; }
    static int maxTextureSize();
    static int supportedRenderTargetCount();
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceVersion();
    // 30: programs of OpenGL ES 3.0 class; 50 and more: compute class.
    static int graphicsShaderLevel();
};

}  // namespace engine
