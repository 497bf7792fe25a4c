#pragma once
// Where a long frame's time went on the main thread: its own CPU, its time runnable but waiting for a
// core (the scheduler's run-queue delay), and the rest, asleep. While a frame runs long, a watcher
// thread samples what the main thread is doing (its system call and its stack), so that a frame spent
// asleep says what it slept on.
#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace soak {

struct ThreadTimes {
    double cpuMs = 0, queuedMs = 0;  // on a core; runnable and waiting for one
    long voluntary = 0, forced = 0;  // context switches: went to sleep; was put off its core
    int core = -1;                   // the core it last ran on
    double coreStolenMs = -1;        // that core's time taken by the host (a virtual machine's steal), -1 unknown
};

// One look at the main thread in a long frame.
struct Sample {
    char state = '?';      // R running, S asleep, D in the disk's wait
    long syscall = -1;     // the call it is in (-1 none, when running in user space)
    std::vector<void*> stack;
};

struct FrameReport {
    double ms = 0, cpuMs = 0, queuedMs = 0, processMs = 0;
    // Time the host took from the thread's core while the thread was on it: counted only for a frame
    // that stayed on one core and never slept, so that none of it can be time the thread spent asleep.
    double stolenMs = 0;
    long voluntary = 0, forced = 0;
    std::vector<Sample> samples;

    // The frame's own time: its wall time less the time its thread was ready but waiting for a core,
    // or had its core taken by the host, which is the machine's load, not the client's. Sleeping (on a
    // lock, a disk, another thread of ours) stays in it. Where the kernel keeps no run-queue figure,
    // the whole wall time.
    double OwnMs() const { return std::max(0.0, ms - queuedMs - stolenMs); }
};

// The longest frames, at most one per act (what was done just before), longest first, by wall time
// or by own time.
class LongFrames {
public:
    enum class By { Wall, Own };
    struct Kept {
        FrameReport report;
        std::string after;
    };
    explicit LongFrames(By by, size_t keep = 5) : by_(by), keep_(keep) {}

    void Keep(FrameReport&& report, const std::string& after);
    const std::vector<Kept>& Frames() const { return frames_; }
    // The kept frames whose own time passes limitMs: none, when every long frame was long only for
    // want of a core.
    std::vector<const Kept*> OwnOver(double limitMs) const;

private:
    double Length(const FrameReport& report) const { return by_ == By::Wall ? report.ms : report.OwnMs(); }

    By by_;
    size_t keep_;
    std::vector<Kept> frames_;
};

// The host's steal on the thread's core between two looks, where it can only have been the thread's time
// (one core, no sleep between), at most what the thread's own figures leave unexplained.
double StolenWhileOnCore(const ThreadTimes& start, const ThreadTimes& end, double wallMs);

class FrameProbe {
public:
    // The calling thread is the one probed.
    explicit FrameProbe(std::chrono::milliseconds sampleAfter = std::chrono::milliseconds(60));
    ~FrameProbe();
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    void Begin();
    // The frame's figures and, when it ran past sampleAfter, its samples.
    FrameReport End();

    // The samples grouped by stack, most seen first, symbolised: a few lines per group.
    static std::string Describe(const FrameReport& report, size_t groups = 3, size_t depth = 14);

private:
    ThreadTimes Times() const;
    void Watch();
    Sample Take();

    pid_t tid_;
    std::chrono::milliseconds sampleAfter_;
    ThreadTimes startTimes_;
    double processStart_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::atomic<int64_t> frameStartNs_{0};  // 0 between frames
    std::mutex mutex_;
    std::vector<Sample> samples_;
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};

}  // namespace soak
