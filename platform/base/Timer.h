#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace base {

namespace detail {
class TimerCore;
}

// Runs timer callbacks. Tests install a ManualTimerService so that every timer moves by hand.
// A Timer keeps the service it was created with; a service must outlive its timers.
class TimerService {
public:
    virtual ~TimerService();
    virtual int64_t NowMs() const = 0;  // monotonic milliseconds

    // Hook for Timer: call core->Fire(generation, dueMs) once, at dueMs or as soon after as possible.
    virtual void Schedule(std::weak_ptr<detail::TimerCore> core, uint64_t generation, int64_t dueMs) = 0;
};

// Wall-clock service; callbacks run on a small pool of threads, so ticks of one timer may overlap.
TimerService& RealTimerService();

void SetDefaultTimerService(TimerService* service);  // nullptr = the real service
TimerService& DefaultTimerService();

// An interval timer: repeating by default, the callback on the service's threads.
// - Start on a running timer keeps its countdown; SetInterval on a running timer restarts it.
// - A one-shot timer (AutoReset false) is disabled just before its callback runs; the callback may Start it
// again.
// - Stop may be called inside the timer's own callback. Called elsewhere it waits for callbacks in flight,
//   so no callback runs after it returns (unless the timer is started again). Do not call it while holding
//   a lock that the callback takes: use StopWithoutWaiting there.
// - The destructor stops the timer the same way; it is safe with callbacks in flight, also from inside one.
// - An exception thrown by the callback is logged and goes no further.
class Timer {
public:
    explicit Timer(double intervalMs = 100.0,
                   TimerService* service = nullptr);  // nullptr → DefaultTimerService()
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetElapsed(std::function<void()> callback);
    void SetInterval(
        double ms);  // ms must be above 0 (at most 2^31-1); other values are ignored with a warning
    double Interval() const;
    void SetAutoReset(bool repeat);
    bool AutoReset() const;
    void Start();
    void Stop();
    // Stops without waiting for callbacks in flight: for callers holding a lock that the callback may take
    // (waiting there could deadlock). A callback already running may still finish after it returns.
    void StopWithoutWaiting();
    bool Enabled() const;
    void SetEnabled(bool enabled);  // Start or Stop

private:
    std::shared_ptr<detail::TimerCore> core_;
};

// Time moves only by Advance. The service must outlive the timers that use it. Due callbacks run on the
// thread that calls Advance, in due-time order (equal due times in the order they were scheduled); a
// repeating timer fires once per elapsed interval.
class ManualTimerService : public TimerService {
public:
    explicit ManualTimerService(int64_t startMs = 0);
    ~ManualTimerService() override;

    int64_t NowMs() const override;
    void Schedule(std::weak_ptr<detail::TimerCore> core, uint64_t generation, int64_t dueMs) override;

    void Advance(int64_t ms);       // fires everything due up to now + ms, in order; ms < 0 is ignored
    void AdvanceTo(int64_t nowMs);  // the same up to an absolute time
    size_t PendingCount() const;    // scheduled ticks, including ones of stopped timers not yet discarded

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Installs a service as the default for its lifetime (tests).
class ScopedDefaultTimerService {
public:
    explicit ScopedDefaultTimerService(TimerService& service);
    ~ScopedDefaultTimerService();
    ScopedDefaultTimerService(const ScopedDefaultTimerService&) = delete;
    ScopedDefaultTimerService& operator=(const ScopedDefaultTimerService&) = delete;

private:
    TimerService* previous_;
};

}  // namespace base
