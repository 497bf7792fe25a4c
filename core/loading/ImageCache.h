#pragma once
// Images shown in windows, fetched by name from the content server and kept in the local cache. A
// request is answered at once with the bytes of a cached file; otherwise one download per image is
// started, the askers are remembered, and each is told through LoadEvents::ImageReady once the file
// is saved, after which it asks again. A failed download announces nothing: the image stops being
// pending, so a later ask starts another download, which the shared ledger (FetchBackoff) paces.
// Main thread only.
//
// Names come from the server and from other players' text: a name that is not a plain relative path
// (base::JoinUnder) is refused here, so no caller can reach outside the cache folder.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Asset;
}

struct ImageRequest {
    std::string Name;         // relative path of the image; may hold '/'
    int32_t RequesterId = 0;  // chosen by the asker, handed back with the notice
};

// Made with std::make_shared (GameGlobals::Images holds it): completions reach it only while it lives.
class ImageCache : public std::enable_shared_from_this<ImageCache> {
public:
    std::vector<std::string> PendingAddresses;
    std::vector<std::shared_ptr<ImageRequest>> PendingRequests;

    // The cached file's bytes, or nullopt while the image is not cached (a download is running, has
    // just been started, or the name was refused).
    std::optional<std::vector<uint8_t>> GetImageBytes(const std::string& name, int32_t requesterId);
    void OnImageDownloaded(const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>& asset,
                           const std::shared_ptr<ImageRequest>& request);
    // The download of the image failed for good: it is no longer pending.
    void OnImageFailed(const std::string& name);
};
