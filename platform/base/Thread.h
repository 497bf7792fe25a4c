#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace base {

// A joinable thread. An exception escaping the body is logged and ends the thread, never the process.
// The destructor joins (the thread is a foreground one); from the thread itself it detaches instead.
// For a lock that a shared object carries, use std::recursive_mutex directly.
class Thread {
public:
    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Start(std::function<void()> body);  // throws std::logic_error when started and not yet joined
    void Join();  // returns at once when not started or called from the thread itself
    bool Joinable() const;
    bool Alive() const;      // started and the body has not returned
    bool IsCurrent() const;  // the caller runs on this thread

private:
    std::mutex joinMutex_;  // held by Start, Join and the destructor only
    std::thread thread_;
    std::atomic<bool> joinable_{false};
    std::atomic<std::thread::id> id_{};
    std::shared_ptr<std::atomic<bool>> alive_;  // shared with the body, which may outlive a detached Thread
};

void SleepMs(int64_t ms);

}  // namespace base
