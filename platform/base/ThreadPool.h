#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace base {

// A small pool of worker threads. It starts with minThreads and adds a worker (up to maxThreads)
// whenever a job is posted while every worker is busy, so one blocking job never starves the rest.
// Jobs that throw are logged and dropped. The destructor drops jobs not yet started and joins the workers.
class ThreadPool {
public:
    ThreadPool(size_t minThreads, size_t maxThreads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Post(std::function<void()> job);
    size_t ThreadCount() const;

private:
    void AddWorkerLocked();
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    size_t idle_ = 0;
    size_t maxThreads_;
    bool stopping_ = false;
};

}  // namespace base
