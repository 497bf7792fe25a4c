#pragma once
// One asynchronous load: what to fetch, whom to tell and what to hand back. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Asset;
}

// The completion of a load: the response bytes, the main asset of an asset-bundle response (or null)
// and the requester's context, unchanged. A failed load never calls it.
using LoadCallback = std::function<void(const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>& asset,
                                        const std::shared_ptr<void>& context)>;

// The end of a load that failed for good (out of tries, refused, or a file that is not there): the
// reason and the requester's context.
using LoadFailure = std::function<void(const std::string& error, const std::shared_ptr<void>& context)>;

class LoadRequest {
public:
    static constexpr int32_t DownloadKind = 1;       // plain download, with a time suffix
    static constexpr int32_t AssetDownloadKind = 2;  // asset bundle download
    static constexpr int32_t LocalLoadKind = 3;      // a local file, fetched as given

    LoadCallback Callback;
    LoadFailure Failure;
    std::shared_ptr<void> Context;
    std::string Url;
    int32_t Kind = 0;
    int32_t Index = -1;
    std::string Text;
    int32_t Flag = 0;
    // Failed fetches so far, and the real time (seconds since start-up) before which the next one waits.
    int32_t Attempts = 0;
    float RetryAt = 0.0f;

    // Back to the state at creation: the worker calls it once it is done with the request.
    void Reset() { *this = LoadRequest{}; }
};
