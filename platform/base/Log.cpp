#include "platform/base/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace base::log {
namespace {

// A sink with the count of its calls in flight, so that replacing it can wait for them.
struct SinkHolder {
    explicit SinkHolder(Sink s) : sink(std::move(s)) {}
    Sink sink;
    std::atomic<int> active{0};
};

thread_local int tInsideSink = 0;

struct State {
    std::mutex mutex;
    std::shared_ptr<SinkHolder> sink;
    std::atomic<Level> minimum{Level::Info};
};

// Never destroyed: timer and socket threads may still log while statics are torn down at exit.
State& GetState() {
    static State* state = new State;
    return *state;
}

void WriteToStderr(Level level, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 10);
    line += '[';
    line += LevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

void Write(Level level, std::string_view text) {
    State& state = GetState();
    if (level < state.minimum.load(std::memory_order_relaxed)) return;
    std::shared_ptr<SinkHolder> sink;
    {
        std::lock_guard lock(state.mutex);
        sink = state.sink;
        if (sink) sink->active.fetch_add(1);
    }
    if (sink) {
        ++tInsideSink;
        try {
            sink->sink(level, text);
        } catch (...) {
            WriteToStderr(Level::Error, "log sink threw");
        }
        --tInsideSink;
        sink->active.fetch_sub(1);
    } else {
        WriteToStderr(level, text);
    }
}

void Debug(std::string_view text) {
    Write(Level::Debug, text);
}
void Info(std::string_view text) {
    Write(Level::Info, text);
}
void Warn(std::string_view text) {
    Write(Level::Warn, text);
}
void Error(std::string_view text) {
    Write(Level::Error, text);
}

void SetSink(Sink sink) {
    State& state = GetState();
    std::shared_ptr<SinkHolder> next = sink ? std::make_shared<SinkHolder>(std::move(sink)) : nullptr;
    std::shared_ptr<SinkHolder> previous;
    {
        std::lock_guard lock(state.mutex);
        previous = std::exchange(state.sink, std::move(next));
    }
    // The old sink may capture objects about to be destroyed: wait for its calls on other threads.
    // (A sink replacing itself from inside a call would wait for itself, so then it does not wait.)
    if (previous && tInsideSink == 0) {
        while (previous->active.load() != 0) std::this_thread::yield();
    }
}

void SetMinimumLevel(Level level) {
    GetState().minimum.store(level, std::memory_order_relaxed);
}

Level MinimumLevel() {
    return GetState().minimum.load(std::memory_order_relaxed);
}

}  // namespace base::log
