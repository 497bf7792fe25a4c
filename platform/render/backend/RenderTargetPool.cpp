/*
 * Keeps temporary render targets in one shared list so that later requests can reuse them. Get
 * marks an entry as in use, Release finds it again by pointer and frees it, and both stamp it with
 * a frame counter that EndFrame advances and uses to drop idle entries.
 */
#include "platform/render/backend/RenderTargetPool.h"

#include <algorithm>

#include "platform/render/backend/Texture.h"

namespace render {

RenderTargetPool& RenderTargetPool::Instance() {
    static RenderTargetPool pool;
    return pool;
}

std::shared_ptr<Texture> RenderTargetPool::Get(int width, int height, int depthBits, RenderTextureFormat format) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (format == RenderTextureFormat::ARGB32) format = RenderTextureFormat::Default;
    // Depth is reduced to 0, 16 or 24 so that near requests share entries: 8 gives 16 and 32 gives
    // 24.
    const int depth = depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24);
    for (Entry& e : entries_) {
        const Texture& t = *e.texture;
        if (!e.inUse && t.Width() == width && t.Height() == height && t.DepthBits() == depth &&
            t.TargetFormat() == format) {
            e.inUse = true;
            e.lastUsedFrame = frame_;
            // A reused target keeps the sampler defaults a fresh one has.
            e.texture->SetFilter(FilterMode::Bilinear);
            e.texture->SetWrap(WrapMode::Clamp);
            return e.texture;
        }
    }
    auto texture = std::make_shared<Texture>(Texture::MakeTarget(width, height, format, depth));
    texture->name = "TempBuffer";
    entries_.push_back({texture, true, frame_});
    return texture;
}

void RenderTargetPool::Release(const std::shared_ptr<Texture>& target) {
    if (!target) return;
    for (Entry& e : entries_)
        if (e.texture == target) {
            e.inUse = false;
            e.lastUsedFrame = frame_;
            return;
        }
}

void RenderTargetPool::EndFrame(int keepFrames) {
    ++frame_;
    std::erase_if(entries_, [&](const Entry& e) {
        // The counter has already advanced here: with keepFrames 3, a target released at frame 10
        // goes when the counter reaches 14. The clamp stops a negative value from turning into a
        // huge unsigned one.
        return !e.inUse && frame_ - e.lastUsedFrame > static_cast<std::uint64_t>(std::max(keepFrames, 0));
    });
}

void RenderTargetPool::Clear() {
    // Targets in use stay listed, so their later Release still finds them.
    std::erase_if(entries_, [](const Entry& e) { return !e.inUse; });
}

std::size_t RenderTargetPool::InUse() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.inUse; }));
}

}  // namespace render
