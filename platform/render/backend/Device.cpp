/*
 * Holds what device implementations share: serial numbers, the slot for the current device with
 * the thread it belongs to, fallback uploads for alpha pictures, and capability answers.
 * Capabilities come in two layers: what the driver offers, and the same narrowed by a profile,
 * which can take features away but not add them. Setting the current device also fixes the thread
 * on which it can be fetched.
 */
#include "platform/render/backend/Device.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace render {

namespace {
// Counting starts at 1, so a serial of 0 belongs to no device.
std::atomic<std::uint64_t> nextSerial{1};
std::atomic<Device*> current{nullptr};
// A default thread id matches no running thread, so OnDeviceThread is false until a device has
// been set.
std::atomic<std::thread::id> deviceThread{};
}  // namespace

Device::Device() : serial_(nextSerial.fetch_add(1)) {}

Device::~Device() {
    Device* self = this;
    // Clears the slot if it still holds this device; a newer current device is left in place.
    current.compare_exchange_strong(self, nullptr);
}

void Device::UploadAlphaTexture(std::uint32_t texture, int width, int height, const std::uint8_t* alpha) {
    if (width <= 0 || height <= 0 || !alpha) return;
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    // Coverage becomes the alpha of a white texel, so an alpha of 128 uploads as (255, 255, 255,
    // 128).
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {255, 255, 255, alpha[i]};
    UploadTexture(texture, width, height, pixels.data());
}

void Device::UploadAlphaBlock(std::uint32_t texture, int width, int height, const std::uint8_t* alpha, int, int, int, int) {
    // The block's bounds are ignored and the whole picture is sent, so alpha must point at the
    // full picture, not at the block.
    UploadAlphaTexture(texture, width, height, alpha);
}

bool Device::SupportsRenderTextureFormat(RenderTextureFormat format) const {
    const DeviceCaps& caps = Caps();
    switch (format) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Default: return caps.renderTargets;
        case RenderTextureFormat::Depth: return caps.renderTargets && caps.depthTextures;
        case RenderTextureFormat::ARGBHalf:
        // Both half-float formats hang on one capability here; a profile can still refuse them
        // separately.
        case RenderTextureFormat::RGHalf: return caps.renderTargets && caps.halfFloatTargets;
    }
    return false;
}

CapabilityProfile CapabilityProfile::LowEnd() {
    // Starts from the full profile, so render targets and image effects stay allowed.
    CapabilityProfile p;
    p.name = "low-end";
    p.depthTextures = false;
    p.halfFloatTargets = false;
    p.twoChannelHalfTargets = false;
    p.textures3D = false;
    p.computeShaders = false;
    p.maxShaderLevel = 20;
    return p;
}

CapabilityProfile CapabilityProfile::NoRenderTargets() {
    CapabilityProfile p = LowEnd();
    p.name = "no render targets";
    p.imageEffects = false;
    p.renderTargets = false;
    return p;
}

DeviceCaps Device::EffectiveCaps() const {
    DeviceCaps caps = Caps();
    caps.imageEffects = caps.imageEffects && profile_.imageEffects;
    caps.renderTargets = caps.renderTargets && profile_.renderTargets;
    caps.depthTextures = caps.depthTextures && profile_.depthTextures;
    caps.halfFloatTargets = caps.halfFloatTargets && profile_.halfFloatTargets;
    caps.textures3D = caps.textures3D && profile_.textures3D;
    caps.computeShaders = caps.computeShaders && profile_.computeShaders;
    // A device of level 30 under a limit of 20 reports 20; under the default limit of 1000 it
    // keeps its 30.
    caps.shaderLevel = std::min(caps.shaderLevel, profile_.maxShaderLevel);
    return caps;
}

bool Device::AllowsRenderTextureFormat(RenderTextureFormat format) const {
    if (!profile_.renderTargets) return false;
    switch (format) {
        case RenderTextureFormat::Depth:
            if (!profile_.depthTextures) return false;
            break;
        case RenderTextureFormat::ARGBHalf:
            if (!profile_.halfFloatTargets) return false;
            break;
        case RenderTextureFormat::RGHalf:
            // Two-channel targets have a switch of their own, so a profile may refuse them while
            // four-channel ones stay allowed.
            if (!profile_.twoChannelHalfTargets) return false;
            break;
        default: break;
    }
    // The profile did not object, so the device's own answer decides.
    return SupportsRenderTextureFormat(format);
}

void Device::BeginFrame() { stats_ = {}; }

// The thread test comes first, so other threads get null even while a device is current.
Device* CurrentDevice() { return OnDeviceThread() ? current.load() : nullptr; }

void SetCurrentDevice(Device* device) {
    current = device;
    // The calling thread becomes the device thread, also when the slot is being emptied with null.
    deviceThread = std::this_thread::get_id();
}

bool OnDeviceThread() { return deviceThread.load() == std::this_thread::get_id(); }

}  // namespace render
