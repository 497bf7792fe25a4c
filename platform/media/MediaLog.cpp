#include "platform/media/MediaLog.h"

#include <cstdio>

namespace media::log {
namespace {
void Write(const char* level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
}
}  // namespace

void Info(std::string_view text) { Write("info", text); }
void Warn(std::string_view text) { Write("warn", text); }
void Error(std::string_view text) { Write("error", text); }
}  // namespace media::log
