#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/base/Timer.h"

namespace base::detail {

// Shared state of one Timer; services keep weak references to it in their queues.
// Every Start, Stop or restart bumps the generation, which voids ticks scheduled before it.
class TimerCore : public std::enable_shared_from_this<TimerCore> {
public:
    explicit TimerCore(TimerService* service, double intervalMs);

    // Called by the service when a tick scheduled with this generation is due.
    void Fire(uint64_t generation, int64_t dueMs);

    void SetElapsed(std::function<void()> callback);
    bool SetInterval(double ms);
    double Interval() const;
    void SetAutoReset(bool repeat);
    bool AutoReset() const;
    void Start();
    void Stop(bool dropCallback, bool wait);
    bool Enabled() const;

private:
    int64_t IntervalTicksLocked() const;
    void ScheduleLocked(int64_t dueMs);
    bool InsideOwnCallback() const;

    TimerService* service_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    double intervalMs_;
    bool autoReset_ = true;
    bool enabled_ = false;
    uint64_t generation_ = 0;
    int inFlight_ = 0;
    std::shared_ptr<const std::function<void()>> callback_;
};

}  // namespace base::detail
