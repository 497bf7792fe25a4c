#include "platform/render/backend/Device.h"

#include <atomic>
#include <thread>

namespace render {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
std::atomic<Device*> current{nullptr};
std::atomic<std::thread::id> deviceThread{};
}  // namespace

Device::Device() : serial_(nextSerial.fetch_add(1)) {}

Device::~Device() {
    Device* self = this;
    current.compare_exchange_strong(self, nullptr);
}

bool Device::SupportsRenderTextureFormat(RenderTextureFormat format) const {
    const DeviceCaps& caps = Caps();
    switch (format) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Default: return caps.renderTargets;
        case RenderTextureFormat::Depth: return caps.renderTargets && caps.depthTextures;
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::RGHalf: return caps.renderTargets && caps.halfFloatTargets;
    }
    return false;
}

void Device::BeginFrame() { stats_ = {}; }

Device* CurrentDevice() { return OnDeviceThread() ? current.load() : nullptr; }

void SetCurrentDevice(Device* device) {
    current = device;
    deviceThread = std::this_thread::get_id();
}

bool OnDeviceThread() { return deviceThread.load() == std::this_thread::get_id(); }

}  // namespace render
