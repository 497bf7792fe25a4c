/*
 * Holds a request's outcome and hands it to the callbacks, each of which runs once.
 */
#include "platform/media/web/WebRequest.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/base/Text.h"

namespace media {

std::string WebRequest::Text() const {
    return base::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
}

void WebRequest::OnDone(DoneCallback callback) {
    if (!callback) return;
    callbacks_.push_back(std::move(callback));
    // When the request is already done no later Poll is needed, so the new callback runs before
    // OnDone returns.
    if (done_) RunCallbacks();
}

void WebRequest::Abort() {
    // Only leaves a mark; the pump acts on it in its next Poll.
    if (!done_) abortRequested_ = true;
}

void WebRequest::Finish(std::string error, int statusCode) {
    // The first outcome stands. Callbacks are not run here: the pump does that once its own lists
    // are settled.
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
    statusCode_ = statusCode;
}

void WebRequest::RunCallbacks() {
    // A callback may register another one or drop the last handle to this request.
    std::vector<DoneCallback> pending;
    pending.swap(callbacks_);
    for (DoneCallback& callback : pending) {
        try {
            callback(*this);
        } catch (const std::exception& e) {
            base::log::Error(std::string("web request callback failed: ") + e.what());
        } catch (...) {
            base::log::Error("web request callback failed");
        }
    }
}

}  // namespace media
