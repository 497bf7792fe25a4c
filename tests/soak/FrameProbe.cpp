/*
 * Splits a frame's time on the thread that built the probe by reading the kernel's running totals
 * for it at Begin and End and reporting the differences. Meanwhile a watcher thread polls the
 * frame's start time and, once the frame runs long, reads the thread's state and signals it, so
 * that the handler writes the thread's own stack into a global buffer. Samples gather under a
 * mutex until End moves them into the report, which LongFrames ranks and Describe prints. The
 * buffer and the SIGUSR2 action belong to the whole process, so only one probe can be in use at a
 * time.
 */
#include "tests/soak/FrameProbe.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

// Weak, so the program links without a sanitizer runtime; the address is then null, which Describe
// tests before calling.
extern "C" void __sanitizer_symbolize_pc(void* pc, const char* format, char* out, size_t size) __attribute__((weak));

namespace soak {
namespace {

constexpr int kDepth = 40;
void* g_stack[kDepth];
std::atomic<int> g_depth{-1};  // -1 asked for, else the depth taken

// Runs on the probed thread between any two instructions, so errno is put back for the code it
// interrupted. The release store publishes g_stack to the acquire load in Take.
void OnSample(int) {
    const int saved = errno;
    g_depth.store(backtrace(g_stack, kDepth), std::memory_order_release);
    errno = saved;
}

double ClockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A file that can't be read gives an empty string, which the callers' parsing treats as no figure.
std::string TaskFile(pid_t tid, const char* name) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A core's steal time from /proc/stat (its eighth figure, in clock ticks), in ms; -1 unknown.
double CoreStolenMs(int core) {
    if (core < 0) return -1;
    std::ifstream in("/proc/stat");
    const std::string name = "cpu" + std::to_string(core);
    std::string line;
    while (std::getline(in, line)) {
        // The space after the name keeps "cpu1" from matching the line of "cpu10".
        if (line.compare(0, name.size() + 1, name + " ") != 0) continue;
        std::istringstream fields(line.substr(name.size()));
        unsigned long long value = 0;
        for (int i = 0; i < 8; ++i)
            if (!(fields >> value)) return -1;
        // At 100 ticks a second, 25 ticks become 250 ms.
        return static_cast<double>(value) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

// The core a task last ran on: the 39th field of its stat, counted after the name's closing bracket.
int LastCore(const std::string& stat) {
    // The name may itself hold spaces and brackets, so only the last bracket marks its end.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 39; ++i)
        if (!(fields >> field)) return -1;
    return std::atoi(field.c_str());
}

}  // namespace

double StolenWhileOnCore(const ThreadTimes& start, const ThreadTimes& end, double wallMs) {
    // The sleep count must match as well as the core: steal during a sleep would not have been
    // this thread's loss.
    if (start.core < 0 || start.core != end.core || end.voluntary != start.voluntary) return 0;
    if (start.coreStolenMs < 0 || end.coreStolenMs < start.coreStolenMs) return 0;
    // Never more than the time the thread was neither on its core nor waiting for one.
    const double unexplained = wallMs - (end.cpuMs - start.cpuMs) - (end.queuedMs - start.queuedMs);
    // The clocks are read at slightly different moments, so unexplained can fall below 0; std::max
    // keeps the upper limit of the clamp from passing under its lower one.
    return std::clamp(end.coreStolenMs - start.coreStolenMs, 0.0, std::max(0.0, unexplained));
}

FrameProbe::FrameProbe(std::chrono::milliseconds sampleAfter)
    : tid_(static_cast<pid_t>(::syscall(SYS_gettid))), sampleAfter_(sampleAfter) {
    void* warm[4];
    backtrace(warm, 4);  // its first call loads the unwinder, which a signal handler must not
    struct sigaction action {};
    action.sa_handler = OnSample;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR2, &action, nullptr);
    // Started last, once the handler is in place: the default action of SIGUSR2 would end the
    // process.
    watcher_ = std::thread([this] { Watch(); });
}

FrameProbe::~FrameProbe() {
    // The watcher must be gone before the default action returns, or a late signal from it would
    // end the process.
    stop_ = true;
    watcher_.join();
    signal(SIGUSR2, SIG_DFL);
}

ThreadTimes FrameProbe::Times() const {
    ThreadTimes times;
    // schedstat: nanoseconds on a core, nanoseconds runnable on a run queue, time slices.
    unsigned long long run = 0, wait = 0;
    if (std::sscanf(TaskFile(tid_, "schedstat").c_str(), "%llu %llu", &run, &wait) == 2) {
        times.cpuMs = static_cast<double>(run) / 1e6;
        times.queuedMs = static_cast<double>(wait) / 1e6;
    }
    std::istringstream status(TaskFile(tid_, "status"));
    std::string line;
    while (std::getline(status, line)) {
        // The match is anchored at the line's start, so the "nonvoluntary" line is not taken for
        // this one; 24 and 27 are the lengths of the two labels.
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) times.voluntary = std::strtol(line.c_str() + 24, nullptr, 10);
        if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) times.forced = std::strtol(line.c_str() + 27, nullptr, 10);
    }
    times.core = LastCore(TaskFile(tid_, "stat"));
    times.coreStolenMs = CoreStolenMs(times.core);
    return times;
}

void FrameProbe::Begin() {
    {
        // The watcher can pass its last check just before End and add its sample after End took
        // the list; clearing drops such a leftover.
        std::lock_guard lock(mutex_);
        samples_.clear();
    }
    // The reads of /proc come before the clock starts, so their time stays out of the frame's wall
    // time. Setting frameStartNs_ last opens the frame to the watcher.
    startTimes_ = Times();
    processStart_ = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
    start_ = std::chrono::steady_clock::now();
    frameStartNs_ = NowNs();
}

FrameReport FrameProbe::End() {
    // Zeroed first, so the watcher starts no new sample and drops one it is still taking.
    frameStartNs_ = 0;
    FrameReport report;
    report.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    report.processMs = ClockMs(CLOCK_PROCESS_CPUTIME_ID) - processStart_;
    const ThreadTimes now = Times();
    report.cpuMs = now.cpuMs - startTimes_.cpuMs;
    report.queuedMs = now.queuedMs - startTimes_.queuedMs;
    report.voluntary = now.voluntary - startTimes_.voluntary;
    report.forced = now.forced - startTimes_.forced;
    report.stolenMs = StolenWhileOnCore(startTimes_, now, report.ms);
    std::lock_guard lock(mutex_);
    report.samples = std::move(samples_);
    samples_.clear();
    return report;
}

// State and system call are read before the signal is sent, because the signal interrupts the very
// wait they are to show.
Sample FrameProbe::Take() {
    Sample sample;
    const std::string stat = TaskFile(tid_, "stat");
    if (const auto close = stat.rfind(')'); close != std::string::npos && close + 2 < stat.size()) sample.state = stat[close + 2];
    const std::string call = TaskFile(tid_, "syscall");
    if (!call.empty() && call.rfind("running", 0) != 0) sample.syscall = std::strtol(call.c_str(), nullptr, 10);
    g_depth.store(-1);
    syscall(SYS_tgkill, getpid(), tid_, SIGUSR2);
    // Waits 200 times 100 µs, so at least 20 ms, for the handler. A thread in an uninterruptible
    // wait can't run it in that time, and the sample then goes without a stack.
    for (int i = 0; i < 200 && g_depth.load(std::memory_order_acquire) < 0; ++i) std::this_thread::sleep_for(std::chrono::microseconds(100));
    const int depth = g_depth.load(std::memory_order_acquire);
    if (depth > 0) sample.stack.assign(g_stack, g_stack + depth);
    return sample;
}

void FrameProbe::Watch() {
    int64_t sampledFrame = 0, lastSample = 0;
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int64_t started = frameStartNs_.load();
        const int64_t now = NowNs();
        if (started == 0 || now - started < std::chrono::nanoseconds(sampleAfter_).count()) continue;
        // A changed start time means a new frame; lastSample at 0 lets its first sample be taken
        // at once, the later ones at least 20 ms apart.
        if (started != sampledFrame) sampledFrame = started, lastSample = 0;
        if (now - lastSample < 20'000'000) continue;
        lastSample = now;
        Sample sample = Take();
        if (frameStartNs_.load() != started) continue;  // the frame ended meanwhile
        // Locked only for the push: holding the mutex through Take would make End wait for the
        // whole sample.
        std::lock_guard lock(mutex_);
        samples_.push_back(std::move(sample));
    }
}

// Holds one frame per act, replaced only by a longer one. When the list is full, a new act must
// beat the last entry, which the sort below keeps the shortest. With keep_ at 0 nothing is kept.
void LongFrames::Keep(FrameReport&& report, const std::string& after) {
    const double length = Length(report);
    auto same = std::find_if(frames_.begin(), frames_.end(), [&](const Kept& kept) { return kept.after == after; });
    if (same != frames_.end()) {
        if (length <= Length(same->report)) return;
        *same = {std::move(report), after};
    } else if (frames_.size() < keep_) {
        frames_.push_back({std::move(report), after});
    } else if (!frames_.empty() && length > Length(frames_.back().report)) {
        frames_.back() = {std::move(report), after};
    } else {
        return;
    }
    std::sort(frames_.begin(), frames_.end(), [this](const Kept& a, const Kept& b) { return Length(a.report) > Length(b.report); });
}

// A frame exactly at the limit is not over it. The pointers lead into frames_, so they hold only
// until the next Keep.
std::vector<const LongFrames::Kept*> LongFrames::OwnOver(double limitMs) const {
    std::vector<const Kept*> over;
    for (const Kept& kept : frames_)
        if (kept.report.OwnMs() > limitMs) over.push_back(&kept);
    return over;
}

std::string FrameProbe::Describe(const FrameReport& report, size_t groups, size_t depth) {
    // The handler's own frames (the handler, the signal return) come first: from the third on.
    std::map<std::vector<void*>, int> seen;
    std::map<std::vector<void*>, std::string> states;
    for (const auto& sample : report.samples) {
        // Both ends are capped at the stack's size, so a sample without a stack gets an empty key
        // and such samples form one group. Stacks that differ only below depth fall together.
        std::vector<void*> key(sample.stack.begin() + std::min<size_t>(2, sample.stack.size()),
                               sample.stack.begin() + std::min<size_t>(2 + depth, sample.stack.size()));
        ++seen[key];
        states[key] += std::string(1, sample.state) + "/" + std::to_string(sample.syscall) + " ";
    }
    std::vector<std::pair<int, std::vector<void*>>> order;
    for (const auto& [stack, count] : seen) order.emplace_back(count, stack);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::ostringstream out;
    for (size_t g = 0; g < std::min(groups, order.size()); ++g) {
        out << "    " << order[g].first << " of " << report.samples.size() << " samples (state/syscall: " << states[order[g].second]
            << "):\n";
        for (void* pc : order[g].second) {
            char line[512] = "";
            if (__sanitizer_symbolize_pc) {
                // A return address points past its call, so one byte less falls within the call
                // and gives its line.
                __sanitizer_symbolize_pc(static_cast<char*>(pc) - 1, "%F %L", line, sizeof line);
            } else {
                std::snprintf(line, sizeof line, "%p", pc);
            }
            out << "      " << line << "\n";
        }
    }
    return out.str();
}

}  // namespace soak
