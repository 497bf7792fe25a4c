#include "core/loading/LoadQueueWorker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/loading/FetchBackoff.h"
#include "data/ResourceLoader.h"
#include "platform/base/Log.h"
#include "platform/base/Ticks.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/engine/WWW.h"

struct LoadQueueWorker::InFlight {
    std::shared_ptr<LoadRequest> request;
    engine::WWW www;
};

LoadQueueWorker::LoadQueueWorker() = default;
LoadQueueWorker::~LoadQueueWorker() = default;

void LoadQueueWorker::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("DownloadRoutine", &LoadQueueWorker::DownloadRoutine);
    table.Add("AssetRoutine", &LoadQueueWorker::AssetRoutine);
    table.Add("LocalRoutine", &LoadQueueWorker::LocalRoutine);
}

void LoadQueueWorker::Start() {
    for (std::string_view name : RoutineNames) StartCoroutine(name);
}

void LoadQueueWorker::Update() { Watchdog(engine::Time::unscaledDeltaTime()); }

int32_t& LoadQueueWorker::Beats(int lane) {
    switch (lane) {
        case 0: return DownloadBeats;
        case 1: return AssetBeats;
        default: return LocalBeats;
    }
}

namespace {

bool IsCarrierPage(const std::string& text) {
    if (engine::Application::internetReachability() != engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
        return false;
    }
    const size_t start = text.find(LoadQueueWorker::CarrierPageStart);
    return start != std::string::npos && text.find(LoadQueueWorker::CarrierPageEnd, start) != std::string::npos;
}

// Polled once a frame: over when 0.1 s of real time passed or the queue changed.
struct IdleWait {
    const ResourceLoader::Queue* queue;
    size_t queued;
    float until;
    bool keepWaiting() const { return queue->size() == queued && engine::Time::realtimeSinceStartup() < until; }
};

}  // namespace

engine::Coroutine LoadQueueWorker::Serve(int lane) {
    const int32_t kind = lane + 1;
    for (;;) {
        Beats(lane) += 1;
        ResourceLoader::Queue& queue = ResourceLoader::QueueOf(kind);
        // The first request that is due; one waiting for its retry lets the others go first. A pause
        // longer than any pause is one timed on an earlier engine's clock: due now.
        const float now = engine::Time::realtimeSinceStartup();
        const FetchBackoff& ledger = FetchBackoff::Shared();
        auto due = std::find_if(queue.begin(), queue.end(), [now, kind, &ledger](const auto& r) {
            // A refused address goes at once (it is told below); another waits out its pause.
            if (kind != LoadRequest::LocalLoadKind && ledger.IsRefused(r->Url)) return true;
            const bool paused = kind != LoadRequest::LocalLoadKind && !ledger.Due(r->Url);
            return !paused && (r->RetryAt <= now || r->RetryAt - now > MaxRetryPauseSeconds);
        });
        if (due == queue.end()) {
            // Idle for 0.1 s, or until a request is queued: a map's grid, asked for as the map is
            // entered, must not wait out the idle pause before its ground can be laid.
            IdleWait idle{&queue, queue.size(), now + 0.1f};
            co_await idle;
            continue;
        }
        std::shared_ptr<LoadRequest> request = *due;  // stays queued while it is worked on
        if (kind != LoadRequest::LocalLoadKind && ledger.IsRefused(request->Url)) {
            queue.erase(due);
            Fail(request, "refused address");
            co_await engine::NextFrame{};
            continue;
        }
        std::string url = request->Url;
        if (kind != LoadRequest::LocalLoadKind) {
            url += TimeSuffixJoin;
            url += std::to_string(base::UtcTicksNow());
        }
        inFlight_[lane] = std::make_unique<InFlight>(InFlight{request, engine::WWW(url)});
        bytesAtCheck_[lane] = 0;
        engine::WWW www = inFlight_[lane]->www;
        co_await www;

        if (www.error().empty()) {
            if (kind != LoadRequest::LocalLoadKind) FetchBackoff::Shared().Succeeded(request->Url);
            try {
                std::shared_ptr<engine::AssetBundle> bundle;
                const bool carrierPage = kind != LoadRequest::LocalLoadKind && IsCarrierPage(www.text());
                if (!carrierPage && request->Callback) {
                    if (kind == LoadRequest::DownloadKind) {
                        request->Callback(www.bytes(), nullptr, request->Context);
                    } else if ((bundle = www.assetBundle())) {
                        request->Callback(www.bytes(), bundle->mainAsset(), request->Context);
                    } else if (kind == LoadRequest::LocalLoadKind) {
                        request->Callback(www.bytes(), nullptr, request->Context);
                    }
                }
                if (bundle) bundle->Unload(false);
            } catch (const std::exception& e) {
                // A bad file ends only its own request.
                engine::Debug::LogError("load completion failed for " + request->Url + ": " + e.what());
            } catch (...) {
                engine::Debug::LogError("load completion failed for " + request->Url);
            }
        }
        if (!www.error().empty() && RetryLater(queue, request, www)) {
            inFlight_[lane].reset();
            co_await engine::NextFrame{};
            continue;
        }
        if (auto at = std::find(queue.begin(), queue.end(), request); at != queue.end()) queue.erase(at);
        if (!www.error().empty()) Fail(request, www.error());
        request->Reset();
        inFlight_[lane].reset();
        co_await engine::NextFrame{};
    }
}

bool LoadQueueWorker::RetryLater(ResourceLoaderQueue& queue, const std::shared_ptr<LoadRequest>& request,
                                 const engine::WWW& www) {
    ++request->Attempts;
    if (request->Kind == LoadRequest::LocalLoadKind) {
        engine::Debug::LogWarning("local load of " + request->Url + " failed (" + www.error() + ")");
        ++GivenUp;
        return false;
    }
    FetchBackoff& ledger = FetchBackoff::Shared();
    if (www.addressRefused()) {
        ledger.Refused(request->Url, "download", www.error());
        ++GivenUp;
        return false;
    }
    const int status = www.statusCode();
    // No answer at all, a server error, the server asking to come back later, or a body cut short after a
    // good status: worth another try. A refusal (404, 403, ...) is not, though the ledger still paces a
    // requester that asks for it again.
    const bool passing = status == 0 || status >= 500 || status == 408 || status == 429 || status < 400;
    const float pause = ledger.Failed(request->Url, "download", www.error());
    if (!passing || request->Attempts >= MaxAttempts) {
        ++GivenUp;
        base::log::Debug("load of " + request->Url + " given up after " + std::to_string(request->Attempts) + " attempt(s)");
        return false;
    }
    request->RetryAt = engine::Time::realtimeSinceStartup() + pause;
    if (auto at = std::find(queue.begin(), queue.end(), request); at != queue.end()) queue.erase(at);
    queue.push_back(request);
    ++Retries;
    return true;
}

void LoadQueueWorker::Fail(const std::shared_ptr<LoadRequest>& request, const std::string& error) {
    if (!request->Failure) return;
    // The requester's own handling of its failure ends only its own request.
    try {
        request->Failure(error, request->Context);
    } catch (const std::exception& e) {
        engine::Debug::LogError("load failure handling failed for " + request->Url + ": " + e.what());
    } catch (...) {
        engine::Debug::LogError("load failure handling failed for " + request->Url);
    }
}

void LoadQueueWorker::Watchdog(float realSeconds) {
    WatchdogTime += realSeconds;
    if (WatchdogTime < WatchdogSeconds) return;
    for (int lane = 0; lane < 3; ++lane) {
        // Stuck: no loop turn since the last check while a request is in flight that has received
        // nothing new. A routine waiting on an empty queue, or a download still receiving, is left be.
        const InFlight* current = inFlight_[lane].get();
        const size_t received = current ? current->www.bytes().size() : 0;
        const bool stuck = Beats(lane) == 0 && current != nullptr && received == bytesAtCheck_[lane];
        bytesAtCheck_[lane] = received;
        if (!stuck) continue;
        engine::Debug::LogWarning("load routine " + std::string(RoutineNames[lane]) + " stuck on " +
                                  current->request->Url + "; restarting it");
        StopCoroutine(RoutineNames[lane]);
        inFlight_[lane]->www.Dispose();
        inFlight_[lane].reset();
        ++Restarts;
        StartCoroutine(RoutineNames[lane]);
    }
    WatchdogTime = 0.0f;
    DownloadBeats = AssetBeats = LocalBeats = 0;
}
