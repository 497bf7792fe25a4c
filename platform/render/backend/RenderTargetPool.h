#pragma once
// Temporary render targets: Get hands out a free target of the asked size, format and depth (making one
// when none is free); Release gives it back. Targets unused for a few frames are dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/backend/RenderTypes.h"

namespace render {

class Texture;

class RenderTargetPool {
public:
    static RenderTargetPool& Instance();

    std::shared_ptr<Texture> Get(int width, int height, int depthBits = 0,
                                 RenderTextureFormat format = RenderTextureFormat::Default);
    // Gives a target back; anything not from this pool, or already released, is ignored.
    void Release(const std::shared_ptr<Texture>& target);
    // Called once per frame: drops free targets that were not asked for in the last `keepFrames` frames.
    void EndFrame(int keepFrames = 3);
    void Clear();

    std::size_t Total() const { return entries_.size(); }
    std::size_t InUse() const;

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        bool inUse = false;
        std::uint64_t lastUsedFrame = 0;
    };
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace render
