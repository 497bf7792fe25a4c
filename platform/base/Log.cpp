#include "platform/base/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace base::log {
namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<const Sink> sink;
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
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warn";
        case Level::Error: return "error";
    }
    return "?";
}

void Write(Level level, std::string_view text) {
    State& state = GetState();
    if (level < state.minimum.load(std::memory_order_relaxed)) return;
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(state.mutex);
        sink = state.sink;
    }
    if (sink) {
        try {
            (*sink)(level, text);
        } catch (...) {
            WriteToStderr(Level::Error, "log sink threw");
        }
    } else {
        WriteToStderr(level, text);
    }
}

void Debug(std::string_view text) { Write(Level::Debug, text); }
void Info(std::string_view text) { Write(Level::Info, text); }
void Warn(std::string_view text) { Write(Level::Warn, text); }
void Error(std::string_view text) { Write(Level::Error, text); }

void SetSink(Sink sink) {
    State& state = GetState();
    std::shared_ptr<const Sink> next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(state.mutex);
    state.sink = std::move(next);
}

void SetMinimumLevel(Level level) { GetState().minimum.store(level, std::memory_order_relaxed); }

Level MinimumLevel() { return GetState().minimum.load(std::memory_order_relaxed); }

}  // namespace base::log
