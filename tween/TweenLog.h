#pragma once

#include <functional>
#include <string_view>

// Error lines of the tween engine; tests replace the sink to see them.
namespace TweenLog {
using Sink = std::function<void(std::string_view)>;
void Error(std::string_view text);
void SetSink(Sink sink);  // empty restores the default
}  // namespace TweenLog
