#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace engine {

// The engine's log, with levels: it writes to the process log (platform/base/Log.h); tests capture it
// through SetSink, which replaces that log's sink.
struct Debug {
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // Logs a failure that a frame callback raised; context names where it happened.
    static void LogException(std::string_view context, const std::exception_ptr& error);
    static void Write(Level level, std::string_view text);
    // nullptr restores the default (standard error).
    static void SetSink(Sink sink);
    // Lines drawn for a developer's view; a player build shows none, so these do nothing.
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0.0f) {}
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white(), float duration = 0.0f) {}
};

}  // namespace engine
