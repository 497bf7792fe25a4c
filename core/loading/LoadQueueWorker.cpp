#include "core/loading/LoadQueueWorker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "data/ResourceLoader.h"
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

}  // namespace

engine::Coroutine LoadQueueWorker::Serve(int lane) {
    const int32_t kind = lane + 1;
    for (;;) {
        Beats(lane) += 1;
        ResourceLoader::Queue& queue = ResourceLoader::QueueOf(kind);
        // The first request that is due; one waiting for its retry lets the others go first. A pause
        // longer than any pause is one timed on an earlier engine's clock: due now.
        const float now = engine::Time::realtimeSinceStartup();
        auto due = std::find_if(queue.begin(), queue.end(), [now](const auto& r) {
            return r->RetryAt <= now || r->RetryAt - now > MaxRetryPauseSeconds;
        });
        if (due == queue.end()) {
            co_await engine::WaitForSecondsRealtime{0.1f};
            continue;
        }
        std::shared_ptr<LoadRequest> request = *due;  // stays queued while it is worked on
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
        request->Reset();
        inFlight_[lane].reset();
        co_await engine::NextFrame{};
    }
}

bool LoadQueueWorker::RetryLater(ResourceLoaderQueue& queue, const std::shared_ptr<LoadRequest>& request,
                                 const engine::WWW& www) {
    const int status = www.statusCode();
    // No answer at all, a server error, or the server asking to come back later: worth another try.
    const bool passing = request->Kind != LoadRequest::LocalLoadKind &&
                         (status == 0 || status >= 500 || status == 408 || status == 429);
    ++request->Attempts;
    if (!passing || request->Attempts >= MaxAttempts) {
        ++GivenUp;
        engine::Debug::LogError("load of " + request->Url + " failed (" + www.error() + ") after " +
                                std::to_string(request->Attempts) + " attempt(s); given up");
        return false;
    }
    float pause = FirstRetryPauseSeconds;
    for (int32_t i = 1; i < request->Attempts && pause < MaxRetryPauseSeconds; ++i) pause *= 2.0f;
    pause = std::min(pause, MaxRetryPauseSeconds);
    request->RetryAt = engine::Time::realtimeSinceStartup() + pause;
    if (auto at = std::find(queue.begin(), queue.end(), request); at != queue.end()) queue.erase(at);
    queue.push_back(request);
    ++Retries;
    engine::Debug::LogWarning("load of " + request->Url + " failed (" + www.error() + "); trying again in " +
                              std::to_string(static_cast<int>(pause)) + " s");
    return true;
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
