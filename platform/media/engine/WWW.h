#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/web/WebForm.h"

namespace media {
class WebRequest;
class WebRequestPump;
}  // namespace media

namespace engine {

class AssetBundle;
class Texture2D;

using WWWForm = media::WebForm;

// A web request as game code sees it: GET, or a form POST; http, https or file:// addresses. It runs
// while the frame loop goes on (the engine polls every request once a frame) and never blocks.
// Copies refer to the same request. A coroutine waits for one with `co_await www;`.
class WWW {
public:
    explicit WWW(const std::string& url);
    WWW(const std::string& url, const WWWForm& form);
    ~WWW();

    const std::string& url() const;
    bool isDone() const;
    bool keepWaiting() const { return !isDone(); }
    // Empty while running and after a success; the reason after a failure ("404 Not Found", ...).
    const std::string& error() const;
    // A failure no later try can mend (a scheme that is not served, an address that is no address).
    bool addressRefused() const;
    // The HTTP status of the response; 0 for file:// and when no response came.
    int statusCode() const;
    const std::vector<uint8_t>& bytes() const;
    std::string text() const;
    // The response as an asset bundle: made once, null when it is not one (or a damaged one, logged).
    std::shared_ptr<AssetBundle> assetBundle() const;
    // The response decoded as a PNG/JPEG texture: made once, null when it is not an image.
    std::shared_ptr<Texture2D> texture() const;
    // Stops a running request (it completes with the error "aborted").
    void Dispose();

    // The pump behind every WWW of the current engine; the engine polls it once a frame.
    static media::WebRequestPump& Pump();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
