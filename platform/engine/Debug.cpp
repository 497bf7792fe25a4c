#include "platform/engine/Debug.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

}  // namespace

void Debug::Write(Level level, std::string_view text) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, text);
        return;
    }
    const char* prefix = level == Level::Error ? "error" : (level == Level::Warning ? "warning" : "info");
    std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Debug::Log(std::string_view text) { Write(Level::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(Level::Warning, text); }
void Debug::LogError(std::string_view text) { Write(Level::Error, text); }

void Debug::LogException(std::string_view context, const std::exception_ptr& error) {
    std::string text(context);
    try {
        if (error) std::rethrow_exception(error);
        text += ": unknown failure";
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": unknown failure";
    }
    Write(Level::Error, text);
}

void Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace engine
