#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/web/WebForm.h"
#include "platform/media/web/WebRequest.h"

namespace media {

struct WebRequestOptions {
    // Measured on the pump's clock from the start of the request to its completion.
    int64_t timeoutMs = 30000;
    // A larger response is cut off and reported as an error.
    size_t maxBytes = size_t{128} << 20;
};

// Runs web requests: http and https on a libcurl multi handle, file:// reads on one reader thread of
// the pump's own (a slow disk or a pipe must not hold the frame). Nothing here blocks: the frame loop
// calls Poll() once per frame, which moves every transfer on and completes the finished ones. The
// public calls are for the main thread only.
class WebRequestPump {
public:
    using Clock = std::function<int64_t()>;  // monotonic milliseconds

    // An empty clock means the steady system clock; tests pass one they step by hand.
    explicit WebRequestPump(Clock clock = {});
    ~WebRequestPump();  // running requests complete with the error "aborted"
    WebRequestPump(const WebRequestPump&) = delete;
    WebRequestPump& operator=(const WebRequestPump&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});
    std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form,
                                     const WebRequestOptions& options = {});

    // Moves transfers on and completes finished, timed-out and aborted requests; their callbacks run
    // here, after the pump's own bookkeeping, so a callback may start further requests. A request
    // whose handles were all dropped still runs to its end: a form may be posted and never read.
    void Poll();

    size_t Running() const { return active_.size(); }
    // Of those, the file:// reads still on the reader thread or not yet handed back.
    size_t ReadingFiles() const;

    // Waits up to maxMs for network activity or a finished file read. For tools and tests; the frame
    // loop never calls it.
    void WaitForActivity(int maxMs);

private:
    struct Transfer;
    class FileReader;
    std::shared_ptr<WebRequest> Start(const std::string& url, const std::string* postBody,
                                      const WebRequestOptions& options);
    void Complete(Transfer& transfer, std::string error, int statusCode);
    void CollectFileReads();
    static size_t WriteBody(char* data, size_t size, size_t count, void* user);

    Clock clock_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::unique_ptr<FileReader> files_;  // made with the first file:// request
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<std::shared_ptr<WebRequest>> toNotify_;
};

}  // namespace media
