/*
 * Runs interval timers on a real clock or on one moved by hand. Starting a timer puts a Tick with
 * a weak reference and the current generation into the service's queue; when it is due, the
 * service has TimerCore::Fire check the generation, queue the next tick if the timer repeats, and
 * run the callback outside the timer's lock. Stopping or restarting does not search the queue: it
 * changes the generation, and the outdated tick is discarded when it comes up. Locks are taken in
 * the order timer, then service, so a service must call Fire without holding its own.
 */
#include "platform/base/Timer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/ThreadPool.h"
#include "platform/base/TimerCore.h"

namespace base {
namespace {

// Timers whose callbacks run on this thread right now, innermost last (Advance can nest).
thread_local std::vector<const detail::TimerCore*> tRunningCallbacks;

struct CallbackScope {
    explicit CallbackScope(const detail::TimerCore* core) { tRunningCallbacks.push_back(core); }
    ~CallbackScope() { tRunningCallbacks.pop_back(); }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

constexpr double kMaxIntervalMs = 2147483647.0;

struct Tick {
    int64_t dueMs;
    uint64_t order;  // keeps equal due times in scheduling order
    std::weak_ptr<detail::TimerCore> core;
    uint64_t generation;
};

// priority_queue keeps its greatest element on top, so the comparison is reversed to bring up the
// earliest due time and, among equals, the lowest order.
struct LaterFirst {
    bool operator()(const Tick& a, const Tick& b) const {
        if (a.dueMs != b.dueMs) return a.dueMs > b.dueMs;
        return a.order > b.order;
    }
};

using TickQueue = std::priority_queue<Tick, std::vector<Tick>, LaterFirst>;

class WallClockTimerService final : public TimerService {
public:
    WallClockTimerService() : pool_(2, 32), scheduler_([this] { Run(); }) {}

    ~WallClockTimerService() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex: Run holds it from testing stopping_ until it waits, so the
            // wake-up cannot fall between the two and be lost.
            stopping_ = true;
        }
        wake_.notify_all();
        scheduler_.join();
    }

    int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    void Schedule(std::weak_ptr<detail::TimerCore> core, uint64_t generation, int64_t dueMs) override {
        dueMs = std::max(dueMs, NowMs());  // a late tick fires once now, with no burst to catch up
        bool earliest;
        {
            std::lock_guard lock(mutex_);
            // The scheduler needs waking only if the new tick precedes the one it sleeps for;
            // otherwise it finds the tick when it next looks at the queue.
            earliest = ticks_.empty() || dueMs < ticks_.top().dueMs;
            ticks_.push(Tick{dueMs, nextOrder_++, std::move(core), generation});
        }
        if (earliest) wake_.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (ticks_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const int64_t due = ticks_.top().dueMs;
            if (due > NowMs()) {
                // An earlier tick, a stop or a spurious wake-up can end this wait too soon, so the
                // loop reads the queue and the clock again.
                wake_.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::milliseconds(due)));
                continue;
            }
            Tick tick = ticks_.top();
            ticks_.pop();
            lock.unlock();
            pool_.Post([core = std::move(tick.core), generation = tick.generation, dueMs = tick.dueMs] {
                if (auto live = core.lock()) live->Fire(generation, dueMs);
            });
            lock.lock();
        }
    }

    ThreadPool pool_;
    std::mutex mutex_;
    std::condition_variable wake_;
    TickQueue ticks_;
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    // Declared last because members are initialized in this order: the new thread enters Run at
    // once and uses the mutex, the queue and stopping_.
    std::thread scheduler_;
};

std::atomic<TimerService*> gDefaultService{nullptr};

}  // namespace

// ---- TimerService ----

TimerService::~TimerService() = default;

TimerService& RealTimerService() {
    static WallClockTimerService service;
    return service;
}

void SetDefaultTimerService(TimerService* service) {
    gDefaultService.store(service, std::memory_order_release);
}

TimerService& DefaultTimerService() {
    TimerService* service = gDefaultService.load(std::memory_order_acquire);
    return service ? *service : RealTimerService();
}

ScopedDefaultTimerService::ScopedDefaultTimerService(TimerService& service)
    : previous_(gDefaultService.exchange(&service, std::memory_order_acq_rel)) {}

ScopedDefaultTimerService::~ScopedDefaultTimerService() {
    gDefaultService.store(previous_, std::memory_order_release);
}

// ---- TimerCore ----

namespace detail {

TimerCore::TimerCore(TimerService* service, double intervalMs) : service_(service), intervalMs_(100.0) {
    // Reuses the range check; a rejected interval leaves the 100 ms set above. No tick is
    // scheduled, as enabled_ is still false; weak_from_this would give an empty reference this
    // early, before a shared_ptr owns the object.
    SetInterval(intervalMs);
}

int64_t TimerCore::IntervalTicksLocked() const {
    // Rounded to whole milliseconds but at least 1: 0.4 would round to 0, and a repeating timer
    // would then be due again at the same moment without end.
    return std::max<int64_t>(1, static_cast<int64_t>(std::llround(intervalMs_)));
}

void TimerCore::ScheduleLocked(int64_t dueMs) {
    service_->Schedule(weak_from_this(), generation_, dueMs);
}

bool TimerCore::InsideOwnCallback() const {
    // Searches the whole stack, since a callback may call Advance and so run another timer's
    // callback on top of its own.
    return std::find(tRunningCallbacks.begin(), tRunningCallbacks.end(), this) != tRunningCallbacks.end();
}

void TimerCore::Fire(uint64_t generation, int64_t dueMs) {
    std::shared_ptr<const std::function<void()>> callback;
    {
        std::lock_guard lock(mutex_);
        if (!enabled_ || generation != generation_) return;
        // Counting from dueMs and not from the clock keeps the rhythm: at 100 ms, a tick due at
        // 1000 but run at 1003 is followed by one at 1100.
        if (autoReset_) {
            // The next tick is planned before this one runs, so a slow callback can overlap the next tick.
            ScheduleLocked(dueMs + IntervalTicksLocked());
        } else {
            enabled_ = false;
            ++generation_;
        }
        // This reference keeps the function alive if SetElapsed or Stop replaces it while it runs.
        callback = callback_;
        ++inFlight_;
    }
    {
        CallbackScope scope(this);
        try {
            if (callback && *callback) (*callback)();
        } catch (const std::exception& e) {
            log::Error(std::string("timer callback threw: ") + e.what());
        } catch (...) {
            log::Error("timer callback threw");
        }
    }
    // Released before inFlight_ drops: after a Stop that dropped the callback this may be the last
    // reference, and its captures must be gone before the waiting Stop returns.
    callback.reset();
    std::lock_guard lock(mutex_);
    if (--inFlight_ == 0) idle_.notify_all();
}

void TimerCore::SetElapsed(std::function<void()> callback) {
    auto shared = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    std::lock_guard lock(mutex_);
    callback_ = std::move(shared);
}

bool TimerCore::SetInterval(double ms) {
    // Written as a negation so that NaN, for which ms > 0.0 is false, is rejected as well.
    if (!(ms > 0.0) || ms > kMaxIntervalMs) {
        log::Warn("timer interval out of range, ignored");
        return false;
    }
    std::lock_guard lock(mutex_);
    intervalMs_ = ms;
    if (enabled_) {
        ++generation_;
        ScheduleLocked(service_->NowMs() + IntervalTicksLocked());
    }
    return true;
}

double TimerCore::Interval() const {
    std::lock_guard lock(mutex_);
    return intervalMs_;
}

void TimerCore::SetAutoReset(bool repeat) {
    std::lock_guard lock(mutex_);
    autoReset_ = repeat;
}

bool TimerCore::AutoReset() const {
    std::lock_guard lock(mutex_);
    return autoReset_;
}

void TimerCore::Start() {
    std::lock_guard lock(mutex_);
    if (enabled_) return;
    enabled_ = true;
    ++generation_;
    ScheduleLocked(service_->NowMs() + IntervalTicksLocked());
}

void TimerCore::Stop(bool dropCallback, bool wait) {
    // Holds the dropped callback until the lock is released, because destroying it can run
    // destructors of captured objects that may call into this timer.
    std::shared_ptr<const std::function<void()>> dropped;
    std::unique_lock lock(mutex_);
    enabled_ = false;
    ++generation_;
    if (dropCallback) dropped = std::move(callback_);
    // Inside its own callback the caller is one of the callbacks in flight; waiting would never end.
    if (wait && !InsideOwnCallback()) idle_.wait(lock, [this] { return inFlight_ == 0; });
    lock.unlock();
}

bool TimerCore::Enabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

}  // namespace detail

// ---- Timer ----

Timer::Timer(double intervalMs, TimerService* service)
    : core_(std::make_shared<detail::TimerCore>(service ? service : &DefaultTimerService(), intervalMs)) {}

Timer::~Timer() {
    // Called within its own callback this does not wait; the service still holds a shared_ptr to
    // the core during Fire, so the core outlives the Timer.
    core_->Stop(true, true);
}

void Timer::SetElapsed(std::function<void()> callback) {
    core_->SetElapsed(std::move(callback));
}
void Timer::SetInterval(double ms) {
    core_->SetInterval(ms);
}
double Timer::Interval() const {
    return core_->Interval();
}
void Timer::SetAutoReset(bool repeat) {
    core_->SetAutoReset(repeat);
}
bool Timer::AutoReset() const {
    return core_->AutoReset();
}
void Timer::Start() {
    core_->Start();
}
void Timer::Stop() {
    core_->Stop(false, true);
}
void Timer::StopWithoutWaiting() {
    core_->Stop(false, false);
}
bool Timer::Enabled() const {
    return core_->Enabled();
}
void Timer::SetEnabled(bool enabled) {
    if (enabled) {
        Start();
    } else {
        Stop();
    }
}

// ---- ManualTimerService ----

struct ManualTimerService::State {
    mutable std::mutex mutex;
    int64_t nowMs;
    uint64_t nextOrder = 0;
    TickQueue ticks;
};

ManualTimerService::ManualTimerService(int64_t startMs) : state_(std::make_unique<State>()) {
    state_->nowMs = startMs;
}

ManualTimerService::~ManualTimerService() = default;

int64_t ManualTimerService::NowMs() const {
    std::lock_guard lock(state_->mutex);
    return state_->nowMs;
}

void ManualTimerService::Schedule(std::weak_ptr<detail::TimerCore> core, uint64_t generation, int64_t dueMs) {
    std::lock_guard lock(state_->mutex);
    state_->ticks.push(Tick{dueMs, state_->nextOrder++, std::move(core), generation});
}

void ManualTimerService::Advance(int64_t ms) {
    if (ms < 0) return;
    AdvanceTo(NowMs() + ms);
}

// Fire queues a repeating timer's next tick before the loop looks again, so one call can fire it
// several times. With 100 ms started at 0, advancing to 250 fires at 100 and 200, leaves 300
// queued and sets the clock to 250.
void ManualTimerService::AdvanceTo(int64_t targetMs) {
    for (;;) {
        Tick tick;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->ticks.empty() || state_->ticks.top().dueMs > targetMs) break;
            tick = state_->ticks.top();
            state_->ticks.pop();
            state_->nowMs = std::max(state_->nowMs, tick.dueMs);
        }
        // Fired without the service's lock: the callback may start, stop or restart timers.
        if (auto core = tick.core.lock()) core->Fire(tick.generation, tick.dueMs);
    }
    std::lock_guard lock(state_->mutex);
    // A callback may itself have advanced the clock beyond this target, and it must not run
    // backwards.
    state_->nowMs = std::max(state_->nowMs, targetMs);
}

size_t ManualTimerService::PendingCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->ticks.size();
}

}  // namespace base
