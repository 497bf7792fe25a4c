#pragma once

#include <string_view>

// Error lines of the tween engine, written to the engine's log.
namespace TweenLog {
void Error(std::string_view text);
}  // namespace TweenLog
