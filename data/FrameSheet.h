#pragma once
// One frame sheet: per-frame drawing offsets and two further integers, two header integers, read from
// the sheet's small data file, and the sprite collection of the asset bundle of the same base name.
//
// Data file (little-endian): int32 frame count (0..32767), int32 header A, int32 header B, then per
// frame int16 x offset, int16 y offset, int32 value A, int32 value B. Reads past the end give 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/loading/LoadRequest.h"
#include "platform/engine/Ref.h"

class PacketBuffer;
class tk2dSpriteCollection;
namespace engine {
class Asset;
}

class FrameSheet : public std::enable_shared_from_this<FrameSheet> {
public:
    static constexpr int32_t MaxFrames = 32767;

    std::vector<int32_t> ValueA;
    std::vector<int32_t> ValueB;
    std::vector<int32_t> OffsetX;
    std::vector<int32_t> OffsetY;
    std::string Source;                          // the data-file path or the sheet name
    // The sprite collection of the image bundle's main object; none until the image arrives, and none when
    // the bundle's main asset is no scene object carrying one.
    engine::Ref<tk2dSpriteCollection> Collection;
    std::shared_ptr<engine::Asset> ImageAsset;  // that main asset, held so that its object lives on
    LoadCallback OnImageLoaded;                  // optional, run after the image arrives
    int32_t HeaderA = 0;
    int32_t HeaderB = 0;
    bool IsLoaded = false;

    // Parses the data and queues the image. Content shorter than 12 bytes or a frame count outside
    // 0..32767 leaves the sheet unloaded. The sheet must be owned by a shared_ptr (the image load holds
    // it weakly).
    void Parse(PacketBuffer& data, const std::string& name, bool fromAppData);
    int32_t GetOffsetX(int32_t frame) const;
    int32_t GetOffsetY(int32_t frame) const;
    void Release();

    // The image completion.
    struct ImageContext {
        std::string FileName;
        bool WriteToCache = false;
    };
    void OnImageArrived(const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>& asset,
                        const std::shared_ptr<ImageContext>& context);
};
