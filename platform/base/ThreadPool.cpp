#include "platform/base/ThreadPool.h"

#include <exception>
#include <string>

#include "platform/base/Log.h"

namespace base {

ThreadPool::ThreadPool(size_t minThreads, size_t maxThreads) : maxThreads_(maxThreads < 1 ? 1 : maxThreads) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < minThreads && i < maxThreads_; ++i) AddWorkerLocked();
}

ThreadPool::~ThreadPool() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& worker : workers) {
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();
        } else {
            worker.join();
        }
    }
}

void ThreadPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        if (idle_ < jobs_.size() && workers_.size() < maxThreads_) AddWorkerLocked();
    }
    wake_.notify_one();
}

size_t ThreadPool::ThreadCount() const {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void ThreadPool::AddWorkerLocked() {
    workers_.emplace_back([this] { WorkerLoop(); });
}

void ThreadPool::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            log::Error(std::string("pool job threw: ") + e.what());
        } catch (...) {
            log::Error("pool job threw");
        }
        job = nullptr;
        lock.lock();
    }
}

}  // namespace base
