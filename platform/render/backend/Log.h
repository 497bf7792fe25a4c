#pragma once
// Where the renderer reports problems (a program that does not compile, a target the driver refuses).
#include <functional>
#include <string_view>

namespace render {

using LogSink = std::function<void(std::string_view message)>;
// Replaces the sink (null restores the default, standard error).
void SetLogSink(LogSink sink);
void LogError(std::string_view message);

}  // namespace render
