#pragma once

#include <functional>
#include <string_view>

// Process-wide log with a replaceable sink. Never pass secrets (keys, masks, passwords) to it.
namespace base::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view text);
void Debug(std::string_view text);
void Info(std::string_view text);
void Warn(std::string_view text);
void Error(std::string_view text);

// The sink is called on the logging thread, outside the log's own lock (a sink may log again).
using Sink = std::function<void(Level, std::string_view)>;
void SetSink(Sink sink);  // nullptr restores stderr; returns once calls of the old sink have ended
void SetMinimumLevel(Level level);
Level MinimumLevel();
std::string_view LevelName(Level level);  // "debug", "info", "warn", "error"

}  // namespace base::log
