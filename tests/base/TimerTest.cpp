/*
 * Checks the timer twice: on a manual clock, where time moves only through Advance and ticks run
 * inside that call, and on the real service, where ticks come from other threads and may overlap.
 * The manual tests pin exact due times. The real ones pin what holds under concurrency: what Stop
 * and destruction wait for, and what a callback may do to its own timer. They use signals and
 * counters in place of exact times.
 */
#include "platform/base/Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"

namespace {

using base::ManualTimerService;
using base::Timer;

// Records the service's clock at every tick.
struct TickLog {
    ManualTimerService& clock;
    std::vector<int64_t> at;
    std::function<void()> Recorder() {
        return [this] { at.push_back(clock.NowMs()); };
    }
};

TEST(ManualTimer, RepeatingTimerFiresOncePerElapsedInterval) {
    ManualTimerService clock;
    TickLog ticks{clock, {}};
    Timer timer(100, &clock);
    timer.SetElapsed(ticks.Recorder());
    timer.Start();
    // The clock stands at each tick's due time while the callback runs, not at the end of the
    // advance. The 50 ms left over count towards the tick at 400.
    clock.Advance(350);
    EXPECT_EQ(ticks.at, (std::vector<int64_t>{100, 200, 300}));
    clock.Advance(50);
    EXPECT_EQ(ticks.at.back(), 400);
    EXPECT_EQ(clock.NowMs(), 400);
}

TEST(ManualTimer, StartOnARunningTimerKeepsItsCountdown) {
    ManualTimerService clock;
    TickLog ticks{clock, {}};
    Timer timer(100, &clock);
    timer.SetElapsed(ticks.Recorder());
    timer.Start();
    clock.Advance(60);
    // If this second Start began a new countdown, the tick would come at 160 and the log would
    // still be empty at 100.
    timer.Start();
    clock.Advance(40);
    EXPECT_EQ(ticks.at, (std::vector<int64_t>{100}));
}

// The movement guard: every request sets the interval again, so the guard fires once, 2 s after the newest.
TEST(ManualTimer, SettingTheIntervalOfARunningTimerRestartsTheCountdown) {
    ManualTimerService clock;
    TickLog ticks{clock, {}};
    Timer timer(2000, &clock);
    timer.SetElapsed([&] {
        timer.Stop();
        ticks.at.push_back(clock.NowMs());
    });
    // The interval is set at 0, 500 and 1000, so the last countdown ends at 3000. The loop leaves
    // the clock at 1500, and the long advance that follows would reveal further ticks.
    for (int request = 0; request < 3; ++request) {
        timer.SetInterval(2000);
        timer.Start();
        clock.Advance(500);
    }
    clock.Advance(10000);
    EXPECT_EQ(ticks.at, (std::vector<int64_t>{3000}));
    EXPECT_FALSE(timer.Enabled());
}

TEST(ManualTimer, SettingTheIntervalOfAStoppedTimerDoesNotStartIt) {
    ManualTimerService clock;
    TickLog ticks{clock, {}};
    Timer timer(100, &clock);
    timer.SetElapsed(ticks.Recorder());
    timer.SetInterval(50);
    clock.Advance(500);
    EXPECT_TRUE(ticks.at.empty());
    EXPECT_EQ(timer.Interval(), 50);
    timer.Start();
    // Started at 500 with the new interval of 50, the timer is due at 550 and 600. The old
    // interval would have given a single tick at 600.
    clock.Advance(100);
    EXPECT_EQ(ticks.at, (std::vector<int64_t>{550, 600}));
}

TEST(ManualTimer, IntervalsOutsideTheRangeAreIgnored) {
    ManualTimerService clock;
    Timer timer(100, &clock);
    // An ignored value leaves the previous interval in place and raises no error. NaN needs care,
    // since every ordered comparison with it is false.
    for (double bad : {0.0, -5.0, 3e9, std::numeric_limits<double>::quiet_NaN()}) {
        timer.SetInterval(bad);
        EXPECT_EQ(timer.Interval(), 100) << bad;
    }
}

TEST(ManualTimer, OneShotTimerIsDisabledBeforeItsCallbackAndMayBeStartedAgain) {
    ManualTimerService clock;
    TickLog ticks{clock, {}};
    Timer timer(100, &clock);
    timer.SetAutoReset(false);
    int restarts = 1;
    timer.SetElapsed([&] {
        EXPECT_FALSE(timer.Enabled());
        ticks.at.push_back(clock.NowMs());
        // The first callback, at 100, sees 1 and starts the timer again. The second, at 200, sees
        // 0 and leaves it stopped. This works because the timer is disabled before the callback:
        // disabling it afterwards would undo the restart.
        if (restarts-- > 0) timer.Start();
    });
    timer.Start();
    clock.Advance(1000);
    EXPECT_EQ(ticks.at, (std::vector<int64_t>{100, 200}));
}

TEST(ManualTimer, StopInsideTheCallbackEndsTheTicks) {
    ManualTimerService clock;
    TickLog ticks{clock, {}};
    Timer timer(20, &clock);
    timer.SetElapsed([&] {
        ticks.at.push_back(clock.NowMs());
        // The advance has room for ten ticks, but the service must check after each callback
        // whether the timer still runs.
        if (ticks.at.size() == 2) timer.Stop();
    });
    timer.Start();
    clock.Advance(200);
    EXPECT_EQ(ticks.at, (std::vector<int64_t>{20, 40}));
    EXPECT_FALSE(timer.Enabled());
}

TEST(ManualTimer, TimerMayBeDestroyedInsideItsOwnCallback) {
    ManualTimerService clock;
    auto timer = std::make_unique<Timer>(10, &clock);
    int fired = 0;
    timer->SetElapsed([&] {
        ++fired;
        // This destroys the timer whose callback is running, so the service may not use the timer
        // once the callback returns. The callback itself touches nothing of the timer after this
        // either.
        timer.reset();
    });
    timer->Start();
    clock.Advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer, nullptr);
}

TEST(ManualTimer, TicksOfSeveralTimersRunInDueOrder) {
    ManualTimerService clock;
    std::vector<std::string> order;
    // By 60, a is due at 30 and 60, b at 20, 40 and 60, and c only at 50, its next tick being at
    // 100. The tie at 60 goes to the tick that was planned first.
    Timer a(30, &clock), b(20, &clock), c(50, &clock);
    a.SetElapsed([&] { order.push_back("a" + std::to_string(clock.NowMs())); });
    b.SetElapsed([&] { order.push_back("b" + std::to_string(clock.NowMs())); });
    c.SetElapsed([&] { order.push_back("c" + std::to_string(clock.NowMs())); });
    a.Start();
    b.Start();
    c.Start();
    clock.Advance(60);
    // At 60 a's tick was planned (at 30) before b's (at 40).
    EXPECT_EQ(order, (std::vector<std::string>{"b20", "a30", "b40", "c50", "a60", "b60"}));
}

TEST(ManualTimer, ACallbackThatThrowsIsLoggedAndTheTimerKeepsTicking) {
    std::vector<std::string> lines;
    base::log::SetSink([&](base::log::Level, std::string_view text) { lines.emplace_back(text); });
    ManualTimerService clock;
    Timer timer(10, &clock);
    int fired = 0;
    timer.SetElapsed([&] {
        ++fired;
        // The exception must not leave Advance, nor cost the timer its later ticks: three ticks
        // give three log lines.
        throw std::runtime_error("boom");
    });
    timer.Start();
    clock.Advance(30);
    // The sink writes to a local vector, so it is removed before the assertions, one of which can
    // leave the test early.
    base::log::SetSink(nullptr);
    EXPECT_EQ(fired, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST(ManualTimer, TimersWithoutAServiceUseTheDefaultOne) {
    ManualTimerService clock;
    // Declared after the clock and before the timer: the timer is destroyed first, then the
    // default is restored, and only then does the clock go.
    base::ScopedDefaultTimerService scope(clock);
    Timer timer(1000);
    int fired = 0;
    timer.SetElapsed([&] { ++fired; });
    timer.Start();
    clock.Advance(1000);
    EXPECT_EQ(fired, 1);
}

TEST(ManualTimer, StoppedAndDestroyedTimersLeaveNothingToFire) {
    ManualTimerService clock;
    int fired = 0;
    {
        // This timer is still running when the block ends, so its destructor has to cancel it. The
        // second one is cancelled by Stop.
        Timer timer(10, &clock);
        timer.SetElapsed([&] { ++fired; });
        timer.Start();
        Timer stopped(10, &clock);
        stopped.SetElapsed([&] { ++fired; });
        stopped.Start();
        stopped.Stop();
    }
    clock.Advance(100);
    EXPECT_EQ(fired, 0);
    // No callback having run is not enough: the service must also have dropped its entries for
    // both timers.
    EXPECT_EQ(clock.PendingCount(), 0u);
}

// ---- the real service: pool threads ----

// Waits (bounded) for a condition set by another thread.
class Signal {
public:
    void Set() {
        std::lock_guard lock(mutex_);
        set_ = true;
        changed_.notify_all();
    }
    bool WaitFor(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return set_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

TEST(RealTimer, RepeatingTimerTicksOnAnotherThread) {
    Timer timer(2, &base::RealTimerService());
    std::atomic<int> fired{0};
    std::atomic<bool> otherThread{false};
    const auto self = std::this_thread::get_id();
    Signal three;
    timer.SetElapsed([&] {
        otherThread = std::this_thread::get_id() != self;
        // Compared for equality so that only the third tick signals, though more may follow before
        // Stop.
        if (++fired == 3) three.Set();
    });
    timer.Start();
    ASSERT_TRUE(three.WaitFor());
    timer.Stop();
    EXPECT_TRUE(otherThread);
}

TEST(RealTimer, StopInsideTheCallbackDoesNotDeadlock) {
    Timer timer(1, &base::RealTimerService());
    std::atomic<int> fired{0};
    Signal stopped;
    timer.SetElapsed([&] {
        ++fired;
        // Stop normally waits for running callbacks. Called from one, it must not wait for that
        // same callback, or it would never return.
        timer.Stop();
        stopped.Set();
    });
    timer.Start();
    ASSERT_TRUE(stopped.WaitFor());
    timer.Stop();  // from outside: waits for an overlapping tick that began before the first Stop
    EXPECT_FALSE(timer.Enabled());
    // Read only after the outer Stop. A value taken earlier could miss a tick that was still in
    // flight.
    const int afterStop = fired.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(fired.load(), afterStop);
    EXPECT_GE(afterStop, 1);
}

TEST(RealTimer, StopWaitsForTheCallbackInFlightAndNoneRunsAfterIt) {
    Timer timer(1, &base::RealTimerService());
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    Signal entered;
    timer.SetElapsed([&] {
        ++started;
        entered.Set();
        // Sleeping for ten intervals makes it likely that callbacks are in flight when Stop is
        // called, some of them overlapping.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++finished;
    });
    timer.Start();
    ASSERT_TRUE(entered.WaitFor());
    timer.Stop();
    const int afterStop = started.load();
    EXPECT_EQ(finished.load(), afterStop);  // every callback that began has ended
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(started.load(), afterStop);
}

// The caller holds a lock the callback needs: waiting for the callback would never end.
TEST(RealTimer, StopWithoutWaitingUnderALockTheCallbackTakes) {
    Timer timer(1, &base::RealTimerService());
    std::mutex sendLock;
    Signal entered;
    std::atomic<int> started{0};
    timer.SetElapsed([&] {
        ++started;
        entered.Set();
        std::lock_guard lock(sendLock);
    });
    {
        // Taken before Start, so a callback can signal that it has entered but then blocks on this
        // lock. Stop would wait for it here while it waits for us.
        std::lock_guard lock(sendLock);
        timer.Start();
        ASSERT_TRUE(entered.WaitFor());
        timer.StopWithoutWaiting();
        EXPECT_FALSE(timer.Enabled());
    }
    // Called outside the block because it does wait, and the callbacks need the lock to end.
    timer.Stop();  // now the callbacks can finish; none starts afterwards
    const int afterStop = started.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(started.load(), afterStop);
}

TEST(RealTimer, TicksOfOneTimerMayOverlap) {
    Timer timer(2, &base::RealTimerService());
    std::atomic<int> running{0};
    Signal overlapped;
    Signal release;
    timer.SetElapsed([&] {
        if (++running == 2) overlapped.Set();
        // Holds the first tick open so that a second one can begin beside it. The limit lets the
        // callbacks end even if no overlap occurs.
        release.WaitFor(std::chrono::seconds(2));
        --running;
    });
    timer.Start();
    // The result is kept and checked only after the release and the Stop, so that a failure leaves
    // no callback waiting on the locals.
    const bool sawOverlap = overlapped.WaitFor();
    release.Set();
    timer.Stop();
    EXPECT_TRUE(sawOverlap);
    EXPECT_EQ(running.load(), 0);
}

TEST(RealTimer, DestructionWithCallbacksInFlightIsSafe) {
    for (int round = 0; round < 20; ++round) {
        auto counter = std::make_unique<std::atomic<int>>(0);
        Signal first;
        {
            Timer timer(1, &base::RealTimerService());
            // Each callback adds one on entry and one on exit, so an odd count means that one is
            // still between the two. The counter and the signal are declared outside the timer's
            // block and outlive it.
            timer.SetElapsed([&first, value = counter.get()] {
                if (value->fetch_add(1) == 0) first.Set();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                value->fetch_add(1);
            });
            timer.Start();
            ASSERT_TRUE(first.WaitFor());
        }
        // The timer's destructor has returned by now and must have waited for its callbacks. The
        // second read below shows that none ran later.
        const int seen = counter->load();
        EXPECT_EQ(seen % 2, 0);  // no callback was cut short
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(counter->load(), seen);
    }
}

TEST(RealTimer, TimerMayBeDestroyedInsideItsOwnCallback) {
    // Shared with the callbacks: an overlapping tick may still run after the timer is gone.
    struct Shared {
        std::mutex mutex;
        std::unique_ptr<Timer> timer;
        Signal done;
    };
    auto shared = std::make_shared<Shared>();
    shared->timer = std::make_unique<Timer>(1, &base::RealTimerService());
    // A weak pointer, because the shared state owns the timer and the timer owns this callback: a
    // strong one would form a cycle and keep all three alive.
    shared->timer->SetElapsed([weak = std::weak_ptr<Shared>(shared)] {
        auto state = weak.lock();
        if (!state) return;
        // Lets one callback at a time look at the timer, so the first destroys it and later ones
        // find it null. An overlapping callback may be blocked here meanwhile, so the destructor
        // must not wait for it when it runs inside a callback.
        std::lock_guard lock(state->mutex);
        if (state->timer) {
            state->timer.reset();
            state->done.Set();
        }
    });
    {
        // Without the lock, the first tick could destroy the timer while Start is still running on
        // it.
        std::lock_guard lock(shared->mutex);
        shared->timer->Start();
    }
    ASSERT_TRUE(shared->done.WaitFor());
    // The signal is set while the callback still holds the mutex. Taking it here waits until that
    // callback has let go of the state.
    std::lock_guard lock(shared->mutex);
    EXPECT_EQ(shared->timer, nullptr);
}

}  // namespace
