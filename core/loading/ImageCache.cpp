#include "core/loading/ImageCache.h"

#include <algorithm>

#include "core/loading/FetchBackoff.h"
#include "core/loading/LoadEvents.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/render/backend/Image.h"

std::optional<std::vector<uint8_t>> ImageCache::GetImageBytes(const std::string& name, int32_t requesterId) {
    const std::optional<std::filesystem::path> path = ResourceLoader::CachePath(name);
    if (!path) {
        engine::Debug::LogWarning("image name refused: " + name);
        return std::nullopt;
    }
    if (base::files::Exists(*path)) {
        if (std::optional<std::string> content = base::files::ReadAll(*path)) {
            return std::vector<uint8_t>(content->begin(), content->end());
        }
    }
    const std::string address = ResourceLoader::RemoteUrl(name);
    if (std::find(PendingAddresses.begin(), PendingAddresses.end(), address) != PendingAddresses.end()) {
        const bool known = std::any_of(PendingRequests.begin(), PendingRequests.end(), [&](const auto& r) {
            return r->Name == name && r->RequesterId == requesterId;
        });
        if (!known) PendingRequests.push_back(std::make_shared<ImageRequest>(ImageRequest{name, requesterId}));
        return std::nullopt;
    }
    auto request = std::make_shared<ImageRequest>(ImageRequest{name, requesterId});
    PendingRequests.push_back(request);
    PendingAddresses.push_back(address);
    // The completion holds the cache weakly: a cache dropped meanwhile is simply not told.
    ResourceLoader::QueueDownload(
        address,
        [self = weak_from_this()](const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>& asset,
               const std::shared_ptr<void>& context) {
            if (auto cache = self.lock()) cache->OnImageDownloaded(bytes, asset, std::static_pointer_cast<ImageRequest>(context));
        },
        request,
        [self = weak_from_this(), name](const std::string&, const std::shared_ptr<void>&) {
            if (auto cache = self.lock()) cache->OnImageFailed(name);
        });
    return std::nullopt;
}

void ImageCache::OnImageDownloaded(const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>&,
                                   const std::shared_ptr<ImageRequest>& request) {
    if (!request) return;
    const std::string name = request->Name;
    // Bytes that are no image (an error page, a damaged transfer) would stand in for the image for good:
    // they count as a failed download, which leaves the image pending and the cache as it was.
    render::Image decoded;
    if (!render::DecodeImage(bytes, decoded)) {
        FetchBackoff::Shared().Failed(ResourceLoader::RemoteUrl(name), "image", "the download is no image");
        OnImageFailed(name);
        return;
    }
    // A cache file: no wait for the disk on the frame (a flush to disk takes seconds on a busy machine);
    // one lost to a power cut is downloaded again.
    const std::optional<std::filesystem::path> path = ResourceLoader::CachePath(name);
    if (!path || !base::files::WriteAtomic(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           base::files::Flush::None)) {
        engine::Debug::LogError("image could not be saved: " + name);
    }
    const std::string address = ResourceLoader::RemoteUrl(name);
    PendingAddresses.erase(std::remove(PendingAddresses.begin(), PendingAddresses.end(), address),
                           PendingAddresses.end());
    for (size_t i = 0; i < PendingRequests.size();) {
        if (PendingRequests[i]->Name == name) {
            std::shared_ptr<ImageRequest> waiting = PendingRequests[i];
            PendingRequests.erase(PendingRequests.begin() + static_cast<std::ptrdiff_t>(i));
            LoadEvents::RaiseImageReady(waiting);
        } else {
            ++i;
        }
    }
}

void ImageCache::OnImageFailed(const std::string& name) {
    const std::string address = ResourceLoader::RemoteUrl(name);
    PendingAddresses.erase(std::remove(PendingAddresses.begin(), PendingAddresses.end(), address), PendingAddresses.end());
    PendingRequests.erase(std::remove_if(PendingRequests.begin(), PendingRequests.end(),
                                         [&](const auto& r) { return r->Name == name; }),
                          PendingRequests.end());
}
