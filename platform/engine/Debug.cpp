/*
 * Carries the engine's log calls to the base library's process log and carries a replaced sink's
 * output back. Every log method ends in Write, which maps the level on the way out; SetSink wraps
 * the caller's function so that it receives engine levels again.
 */
#include "platform/engine/Debug.h"

#include <stdexcept>
#include <string>

#include "platform/base/Log.h"

namespace engine {

namespace {

base::log::Level ToBase(Debug::Level level) {
    switch (level) {
        case Debug::Level::Info: return base::log::Level::Info;
        case Debug::Level::Warning: return base::log::Level::Warn;
        case Debug::Level::Error: return base::log::Level::Error;
    }
    return base::log::Level::Error;
}

Debug::Level FromBase(base::log::Level level) {
    switch (level) {
        // The engine has no level below Info, so base Debug and Info lines both arrive as Info.
        case base::log::Level::Debug:
        case base::log::Level::Info: return Debug::Level::Info;
        case base::log::Level::Warn: return Debug::Level::Warning;
        case base::log::Level::Error: return Debug::Level::Error;
    }
    return Debug::Level::Error;
}

}  // namespace

// One log for the process: the engine writes through the base library's.
void Debug::Write(Level level, std::string_view text) { base::log::Write(ToBase(level), text); }

void Debug::Log(std::string_view text) { Write(Level::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(Level::Warning, text); }
void Debug::LogError(std::string_view text) { Write(Level::Error, text); }

// Rethrowing is how the message is read out of the pointer; a null pointer and a thrown value that
// is no std::exception both give "context: unknown failure".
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
    if (!sink) {
        base::log::SetSink(nullptr);
        return;
    }
    base::log::SetSink([sink = std::move(sink)](base::log::Level level, std::string_view text) {
        sink(FromBase(level), text);
    });
}

}  // namespace engine
