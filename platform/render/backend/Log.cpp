/*
 * Passes each message to one sink shared by the process, or to standard error while none is set.
 */
#include "platform/render/backend/Log.h"

#include <cstdio>
#include <string>

namespace render {

namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void LogError(std::string_view message) {
    if (Sink()) {
        Sink()(message);
        return;
    }
    // The explicit length matters: a string_view need not end in a null.
    std::fprintf(stderr, "render: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace render
