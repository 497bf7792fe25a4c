#pragma once
// Serves the resource loader's three queues (plain downloads, asset downloads, local loads): one
// routine per queue takes the first request that is due, fetches it, hands the result to the request's
// callback and removes it. A download that failed for a passing reason (no answer, a server error, a
// body cut short) goes back to the queue's end and is fetched again after the shared ledger's growing
// pause (FetchBackoff), up to MaxAttempts fetches; one the server refuses, a refused address, a missing
// local file, or one out of attempts is removed without a callback and its requester's failure is
// told. The ledger logs a failing address once, not once a try. A watchdog restarts a routine whose request
// has made no progress (no loop turn and no byte received) for 30 seconds of real time; a slow download
// that is still receiving completes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"

namespace engine {
class WWW;
}
class LoadRequest;
using ResourceLoaderQueue = std::deque<std::shared_ptr<LoadRequest>>;

class LoadQueueWorker : public engine::MonoBehaviour {
public:
    static constexpr float WatchdogSeconds = 30.0f;
    // Fetches of one download before it is given up; the pauses between them are the ledger's.
    static constexpr int32_t MaxAttempts = 8;
    static constexpr float MaxRetryPauseSeconds = 60.0f;
    // Joins the address and the time suffix of a plain download.
    static constexpr std::string_view TimeSuffixJoin = "?t=";
    // On the carrier data network a response holding both markers (start first) is a page put in by
    // the network, not the file.
    static constexpr std::string_view CarrierPageStart = "<html";
    static constexpr std::string_view CarrierPageEnd = "</html>";

    LoadQueueWorker();
    ~LoadQueueWorker() override;

    static void DescribeMessages(engine::MessageTable& table);

    int32_t DownloadBeats = 0;
    int32_t AssetBeats = 0;
    int32_t LocalBeats = 0;
    float WatchdogTime = 0.0f;
    // Routines restarted by the watchdog so far.
    int32_t Restarts = 0;
    // Failed fetches put back for another try, and requests given up, so far.
    int32_t Retries = 0;
    int32_t GivenUp = 0;

    engine::Coroutine DownloadRoutine() { return Serve(0); }
    engine::Coroutine AssetRoutine() { return Serve(1); }
    engine::Coroutine LocalRoutine() { return Serve(2); }

    // The watchdog step (the engine runs it every frame).
    void Watchdog(float realSeconds);

protected:
    void Start() override;
    void Update() override;

private:
    struct InFlight;
    engine::Coroutine Serve(int lane);
    // After a failed fetch: true when the request was put back for another try.
    bool RetryLater(ResourceLoaderQueue& queue, const std::shared_ptr<LoadRequest>& request, const engine::WWW& www);
    // Tells the requester that its load failed for good.
    static void Fail(const std::shared_ptr<LoadRequest>& request, const std::string& error);
    int32_t& Beats(int lane);

    static constexpr std::array<std::string_view, 3> RoutineNames{"DownloadRoutine", "AssetRoutine", "LocalRoutine"};
    std::array<std::unique_ptr<InFlight>, 3> inFlight_;
    std::array<size_t, 3> bytesAtCheck_{};
};
