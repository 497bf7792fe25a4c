#include "tween/TweenLog.h"

#include <cstdio>
#include <utility>

namespace {
TweenLog::Sink& CurrentSink() {
    static TweenLog::Sink sink;
    return sink;
}
}  // namespace

namespace TweenLog {
void Error(std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "[tween] %.*s\n", static_cast<int>(text.size()), text.data());
}

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
}  // namespace TweenLog
