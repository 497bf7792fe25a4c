#include "platform/base/Thread.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/base/Log.h"

namespace base {

Thread::Thread() : alive_(std::make_shared<std::atomic<bool>>(false)) {}

Thread::~Thread() {
    std::lock_guard lock(joinMutex_);
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

void Thread::Start(std::function<void()> body) {
    std::lock_guard lock(joinMutex_);
    if (thread_.joinable()) throw std::logic_error("thread already started");
    alive_->store(true, std::memory_order_release);
    joinable_.store(true, std::memory_order_release);
    try {
        thread_ = std::thread([this, alive = alive_, body = std::move(body)] {
            // Set here too, so that the body sees IsCurrent() from its first line.
            id_.store(std::this_thread::get_id(), std::memory_order_release);
            try {
                if (body) body();
            } catch (const std::exception& e) {
                log::Error(std::string("thread body threw: ") + e.what());
            } catch (...) {
                log::Error("thread body threw");
            }
            alive->store(false, std::memory_order_release);
        });
    } catch (...) {
        joinable_.store(false, std::memory_order_release);
        alive_->store(false, std::memory_order_release);
        throw;
    }
    id_.store(thread_.get_id(), std::memory_order_release);
}

void Thread::Join() {
    if (IsCurrent()) return;
    std::lock_guard lock(joinMutex_);
    if (!thread_.joinable()) return;
    thread_.join();
    joinable_.store(false, std::memory_order_release);
    id_.store(std::thread::id(), std::memory_order_release);
}

bool Thread::Joinable() const {
    return joinable_.load(std::memory_order_acquire);
}

bool Thread::Alive() const {
    return alive_->load(std::memory_order_acquire);
}

bool Thread::IsCurrent() const {
    return joinable_.load(std::memory_order_acquire) &&
           id_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void SleepMs(int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace base
