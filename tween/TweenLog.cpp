/*
 * Passes error text on to the engine's log unchanged.
 */
#include "tween/TweenLog.h"

#include "platform/engine/Debug.h"

namespace TweenLog {
void Error(std::string_view text) {
    engine::Debug::LogError(text);
}
}  // namespace TweenLog
