#include "platform/render/backend/Device.h"

#include <atomic>

namespace render {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
Device* current = nullptr;
}  // namespace

Device::Device() : serial_(nextSerial.fetch_add(1)) {}

Device::~Device() {
    if (current == this) current = nullptr;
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

Device* CurrentDevice() { return current; }
void SetCurrentDevice(Device* device) { current = device; }

}  // namespace render
