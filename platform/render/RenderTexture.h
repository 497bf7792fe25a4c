#pragma once
// A texture that cameras and blits draw into. Temporary ones come from a pool (GetTemporary, given back
// with ReleaseTemporary in the same frame); the pool owns them. `active` is the target that drawing
// without an explicit target goes to (null: the screen).
#include <memory>

#include "platform/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // depth: 0, 16 or 24 bits of depth buffer.
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth,
                                                 RenderTextureFormat format = RenderTextureFormat::Default) {
        return std::make_shared<RenderTexture>(width, height, depth, format);
    }
    ~RenderTexture() override;

    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Gives a temporary back. Anything else (null, a persistent texture, one already given back) is ignored.
    static void ReleaseTemporary(RenderTexture* texture);
    // Drops pooled textures left unused for a few frames; called once per rendered frame.
    static void EndFramePool();
    static std::size_t TemporaryCount();
    static std::size_t TemporaryInUse();

    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    int depth() const;
    RenderTextureFormat format() const;
    // Makes the device objects now (they are otherwise made on first use). False when the device
    // refuses this size or format.
    bool Create();
    bool IsCreated() const { return created_; }
    void Release();
    // The contents are no longer needed: the device may drop them instead of storing them.
    void DiscardContents();
    // Drawing into this texture without clearing it first is intended (no warning here to silence).
    void MarkRestoreExpected() {}
    // The device supports this format as a target.
    static bool SupportsFormat(RenderTextureFormat format);

private:
    bool created_ = false;
    bool temporary_ = false;
    bool inUse_ = false;
    unsigned long long lastUsedFrame_ = 0;
    friend struct RenderTexturePool;
};

}  // namespace engine
