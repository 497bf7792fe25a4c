#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (web requests, platform callbacks). The frame loop
// runs everything posted before its drain, oldest first, once a frame; a failing item is logged and
// removed like the others.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // The engine's native send-message: finds the active object by name on the main thread and sends it
    // the method with the text.
    void PostSendMessage(std::string objectName, std::string method, std::string text);
    size_t pendingCount() const;
    // Main thread: runs what is pending; returns how many ran.
    size_t Drain();

    // The current engine's queue, safe to keep on any thread (empty when there is no engine).
    static std::shared_ptr<MainThreadQueue> Current();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
