// The soak's frame bound judges a frame by its own time: a frame long only because the main thread
// waited for a core (the machine's load) passes; one that spent its time working or asleep fails.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/soak/FrameProbe.h"

namespace {

using soak::FrameReport;
using soak::LongFrames;

// OwnMs() of the result is wallMs less queuedMs and stolenMs, never under 0; cpuMs does not enter
// into it.
FrameReport Frame(double wallMs, double cpuMs, double queuedMs, double stolenMs = 0) {
    FrameReport report;
    report.ms = wallMs;
    report.cpuMs = cpuMs;
    report.queuedMs = queuedMs;
    report.stolenMs = stolenMs;
    return report;
}

TEST(FrameBound, AFrameLongOnlyForWantOfACorePassesAndALongOwnFrameFails) {
    struct Case {
        const char* what;
        FrameReport frame;
        bool over;
    };
    // Against the bound of 250 ms, the first case has 395.9 - 376.2 = 19.7 ms of its own and
    // passes, the disk case 860.9 - 6 = 854.9 and fails, the steal case 260.9 - 250 = 10.9 and
    // passes.
    const Case cases[] = {
        {"waiting for a core under two busy loops a core", Frame(395.9, 19.2, 376.2), false},
        {"a short frame", Frame(40, 30, 5), false},
        {"working", Frame(300, 280, 20), true},
        {"asleep on a disk", Frame(860.9, 4.8, 6), true},
        {"no run-queue figure from the kernel", Frame(260, 20, 0), true},
        {"its core taken by the host (the virtual machine's steal)", Frame(260.9, 1.4, 0, 250), false},
    };
    // Each case gets a fresh LongFrames, so OwnOver answers for its frame alone.
    for (const Case& c : cases) {
        LongFrames byOwn(LongFrames::By::Own);
        byOwn.Keep(FrameReport(c.frame), c.what);
        EXPECT_EQ(byOwn.OwnOver(250).size(), c.over ? 1u : 0u) << c.what;
    }
}

// The host's steal counts only where it can only have been the thread's: one core, no sleep, and never
// more than the thread's own figures leave unexplained.
TEST(FrameBound, TheHostsStealCountsOnlyWhileTheThreadHeldItsCore) {
    // The times and sleeps are running totals, as the kernel counts them; StolenWhileOnCore works
    // on the difference between two looks.
    auto Look = [](int core, double stolenMs, long sleeps, double cpuMs = 0, double queuedMs = 0) {
        soak::ThreadTimes times;
        times.core = core;
        times.coreStolenMs = stolenMs;
        times.voluntary = sleeps;
        times.cpuMs = cpuMs;
        times.queuedMs = queuedMs;
        return times;
    };
    struct Case {
        const char* what;
        soak::ThreadTimes start, end;
        double wallMs, stolen;
    };
    // In the first case the steal rises by 250 ms and 260.9 - 1.4 = 259.5 ms are unexplained, so
    // all of it counts. In the second it rises by 300, but only 260 - 40 - 20 = 200 can count.
    const Case cases[] = {
        {"one core, awake throughout", Look(3, 100, 7), Look(3, 350, 7, 1.4), 260.9, 250},
        {"more steal than the frame leaves unexplained", Look(3, 100, 7), Look(3, 400, 7, 40, 20), 260, 200},
        {"moved to another core", Look(3, 100, 7), Look(5, 350, 7, 1.4), 260.9, 0},
        {"slept in the frame", Look(3, 100, 7), Look(3, 350, 8, 1.4), 260.9, 0},
        {"no steal figure", Look(3, -1, 7), Look(3, -1, 7, 1.4), 260.9, 0},
        {"no core figure", Look(-1, -1, 7), Look(-1, -1, 7, 1.4), 260.9, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(soak::StolenWhileOnCore(c.start, c.end, c.wallMs), c.stolen) << c.what;
}

TEST(FrameBound, WallAndOwnTimeRankTheLongFramesEachTheirWay) {
    // With room for two acts, the walk finds both lists full and loses: 120 ms wall against the
    // bag's 180, and 120 - 110 = 10 ms own against the slider's 19.7.
    LongFrames byWall(LongFrames::By::Wall, 2), byOwn(LongFrames::By::Own, 2);
    const std::pair<FrameReport, const char*> frames[] = {
        {Frame(395.9, 19.2, 376.2), "the banner's slider"},
        {Frame(180, 170, 2), "the bag"},
        {Frame(120, 8, 110), "a walk"},
        {Frame(200, 190, 1), "the bag"},  // the same act's longer frame takes its place
    };
    for (const auto& [frame, after] : frames) {
        byWall.Keep(FrameReport(frame), after);
        byOwn.Keep(FrameReport(frame), after);
    }
    ASSERT_EQ(byWall.Frames().size(), 2u);
    EXPECT_EQ(byWall.Frames()[0].after, "the banner's slider");
    EXPECT_EQ(byWall.Frames()[1].after, "the bag");
    EXPECT_DOUBLE_EQ(byWall.Frames()[1].report.ms, 200);
    ASSERT_EQ(byOwn.Frames().size(), 2u);
    EXPECT_EQ(byOwn.Frames()[0].after, "the bag");
    EXPECT_DOUBLE_EQ(byOwn.Frames()[0].report.OwnMs(), 199);
    EXPECT_EQ(byOwn.Frames()[1].after, "the banner's slider");
    EXPECT_TRUE(byOwn.OwnOver(250).empty());
}

// The probe's own figures: the main thread sharing its one core with three busy threads spends most
// of a frame waiting for it, which leaves its own time short; a frame asleep keeps all of it.
class FrameProbeOnOneCore : public ::testing::Test {
protected:
    // The skip comes before the affinity is touched, so pinned_ stays false and TearDown, which
    // still runs after a skip, has no mask to restore.
    void SetUp() override {
        const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
        if (!std::ifstream("/proc/self/task/" + std::to_string(tid) + "/schedstat"))
            GTEST_SKIP() << "the kernel keeps no run-queue figures";
        ASSERT_EQ(sched_getaffinity(0, sizeof saved_, &saved_), 0);
        int core = 0;
        while (core < CPU_SETSIZE && !CPU_ISSET(core, &saved_)) ++core;
        CPU_ZERO(&one_);
        CPU_SET(core, &one_);
        ASSERT_EQ(sched_setaffinity(0, sizeof one_, &one_), 0);
        pinned_ = true;
    }
    // stop_ has to be set before the joins, since the spinners loop until they see it. This also
    // runs when an assertion ends the test early, so no thread is left joinable.
    void TearDown() override {
        stop_ = true;
        for (auto& spinner : spinners_) spinner.join();
        if (pinned_) sched_setaffinity(0, sizeof saved_, &saved_);
    }
    // Returns once every spinner has pinned itself and counted itself in, so the core is crowded
    // before a frame begins. The yield hands the shared core to the threads still starting.
    void StartSpinners(int count) {
        for (int i = 0; i < count; ++i) {
            spinners_.emplace_back([this] {
                pthread_setaffinity_np(pthread_self(), sizeof one_, &one_);
                ++spinning_;
                while (!stop_) {
                }
            });
        }
        while (spinning_ < count) std::this_thread::yield();
    }

    cpu_set_t saved_{}, one_{};
    bool pinned_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> spinning_{0};
    std::vector<std::thread> spinners_;
};

TEST_F(FrameProbeOnOneCore, AFrameSpentWaitingForACorePassesTheBoundAndOneAsleepFailsIt) {
    soak::FrameProbe probe;
    StartSpinners(3);
    probe.Begin();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    // Spinning keeps the thread runnable, so its time off the core counts as queued; a sleep here
    // would count as its own. Four threads sharing the core evenly would leave it about 100 of the
    // 400 ms.
    while (std::chrono::steady_clock::now() < until) {
    }
    LongFrames byOwn(LongFrames::By::Own);
    FrameReport crowded = probe.End();
    EXPECT_GE(crowded.ms, 400);
    EXPECT_GT(crowded.queuedMs, crowded.ms / 2) << "three busy threads on the core";
    byOwn.Keep(FrameReport(crowded), "crowded");
    EXPECT_TRUE(byOwn.OwnOver(250).empty()) << crowded.OwnMs() << " ms own of " << crowded.ms << " ms";

    probe.Begin();
    // Sleep is not run-queue time, so nearly all of the 300 ms stays the frame's own. The crowded
    // frame is still in byOwn, but under the bound, which leaves one result.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    byOwn.Keep(probe.End(), "asleep");
    const auto over = byOwn.OwnOver(250);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]->after, "asleep");
}

}  // namespace
