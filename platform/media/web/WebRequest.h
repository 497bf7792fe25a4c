#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace media {

class WebRequestPump;

// One web request as its caller sees it. Created by WebRequestPump, which fills it in while it polls;
// everything here happens on the main thread.
class WebRequest {
public:
    using DoneCallback = std::function<void(WebRequest&)>;

    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_; }
    // Empty while the request runs and after a success; a short reason after a failure
    // ("404 Not Found", "Couldn't connect to server", "timed out", ...).
    const std::string& Error() const { return error_; }
    bool Failed() const { return done_ && !error_.empty(); }
    bool Succeeded() const { return done_ && error_.empty(); }
    // A failure that no later try can mend: a scheme that is not served, or an address that is no address.
    bool AddressRefused() const { return addressRefused_; }
    // HTTP status of the response; 0 for file:// and for requests that got no response.
    int StatusCode() const { return statusCode_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // The body as UTF-8; invalid bytes read as U+FFFD.
    std::string Text() const;

    // Runs once when the request completes, from WebRequestPump::Poll; at once when it already has.
    // A callback that throws is logged and dropped.
    void OnDone(DoneCallback callback);

    // Stops a running request; it completes with the error "aborted". Harmless when it is done.
    void Abort();

private:
    friend class WebRequestPump;
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Finish(std::string error, int statusCode);
    void RunCallbacks();

    std::string url_;
    bool done_ = false;
    bool abortRequested_ = false;
    bool addressRefused_ = false;
    std::string error_;
    int statusCode_ = 0;
    std::vector<uint8_t> bytes_;
    std::vector<DoneCallback> callbacks_;
};

}  // namespace media
