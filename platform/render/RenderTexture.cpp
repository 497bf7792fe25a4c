/*
 * Wraps device render targets as engine textures and recycles temporary ones through a pool.
 * GetTemporary hands out a free entry that matches exactly or adds a new one, ReleaseTemporary
 * marks it free, and EndFramePool destroys entries that stayed free too long. The pool owns its
 * entries, so callers hold plain pointers. The active target is a plain pointer too, cleared when
 * its texture dies.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "platform/render/backend/Device.h"
#include "platform/render/backend/Texture.h"

namespace engine {

struct RenderTexturePool {
    std::vector<std::unique_ptr<RenderTexture>> entries;
    unsigned long long frame = 0;
    static RenderTexturePool& Get() {
        static RenderTexturePool pool;
        return pool;
    }
};

namespace {
RenderTexture* activeTexture = nullptr;
// Rounds a requested depth to one of three sizes, so that near requests can share entries: -1
// gives 0, 10 gives 16, 17 and 32 give 24.
int NormalDepth(int depth) { return depth <= 0 ? 0 : (depth <= 16 ? 16 : 24); }
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(std::make_shared<render::Texture>(render::Texture::MakeTarget(width, height, format, depth))) {}

RenderTexture::~RenderTexture() {
    // Keeps active() from returning a destroyed texture.
    if (activeTexture == this) activeTexture = nullptr;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    auto& pool = RenderTexturePool::Get();
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The two formats count as one here, so a texture asked for under either name can serve the
    // other.
    if (format == RenderTextureFormat::ARGB32) format = RenderTextureFormat::Default;
    depth = NormalDepth(depth);
    for (auto& e : pool.entries) {
        // The size must match exactly: a free 256 x 256 entry does not serve a request for 200 x
        // 256. Nothing here clears a reused entry, so a caller must not count on empty contents.
        if (!e->inUse_ && e->width() == width && e->height() == height && e->depth() == depth &&
            e->format() == format) {
            e->inUse_ = true;
            e->lastUsedFrame_ = pool.frame;
            // The last user may have changed filter and wrap mode, so both are set again before
            // the entry is handed out.
            e->SetFilterMode(FilterMode::Bilinear);
            e->SetWrapMode(TextureWrapMode::Clamp);
            return e.get();
        }
    }
    auto texture = std::make_unique<RenderTexture>(width, height, depth, format);
    texture->temporary_ = true;
    texture->inUse_ = true;
    texture->lastUsedFrame_ = pool.frame;
    texture->SetName("TempBuffer");
    pool.entries.push_back(std::move(texture));
    // The pointer stays good when the vector grows, since growth moves the unique_ptrs and not the
    // textures.
    return pool.entries.back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture || !texture->temporary_) return;
    // The entry stays in the pool and may go out again with the next GetTemporary, so the caller
    // must not use the pointer after this.
    texture->inUse_ = false;
    texture->lastUsedFrame_ = RenderTexturePool::Get().frame;
}

void RenderTexture::EndFramePool() {
    auto& pool = RenderTexturePool::Get();
    ++pool.frame;
    std::erase_if(pool.entries, [&](const std::unique_ptr<RenderTexture>& e) {
        // The counter has already moved on. A texture released in frame 10 has ages 1, 2 and 3 at
        // the next three calls and is kept; at the fourth, 14 - 10 = 4 and it goes. One still in
        // use stays, however old.
        const bool drop = !e->inUse_ && pool.frame - e->lastUsedFrame_ > 3;
        if (drop && activeTexture == e.get()) activeTexture = nullptr;
        return drop;
    });
}

std::size_t RenderTexture::TemporaryCount() { return RenderTexturePool::Get().entries.size(); }

std::size_t RenderTexture::TemporaryInUse() {
    const auto& entries = RenderTexturePool::Get().entries;
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e->inUse_; }));
}

RenderTexture* RenderTexture::active() { return activeTexture; }
void RenderTexture::SetActive(RenderTexture* texture) { activeTexture = texture; }

int RenderTexture::depth() const { return native_->DepthBits(); }
RenderTextureFormat RenderTexture::format() const { return native_->TargetFormat(); }

bool RenderTexture::Create() {
    render::Device* device = render::CurrentDevice();
    if (!device) return false;
    // A handle of 0 means that the device gave no target.
    created_ = native_->TargetHandle(*device) != 0;
    return created_;
}

void RenderTexture::DiscardContents() {
    render::Device* device = render::CurrentDevice();
    if (!device) return;
    if (std::uint32_t target = native_->TargetHandle(*device)) device->DiscardContents(target);
}

void RenderTexture::Release() {
    native_->ReleaseDeviceObjects();
    created_ = false;
}

bool RenderTexture::SupportsFormat(RenderTextureFormat format) {
    render::Device* device = render::CurrentDevice();
    return device && device->AllowsRenderTextureFormat(format);
}

}  // namespace engine
