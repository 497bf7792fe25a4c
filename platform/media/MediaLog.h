#pragma once

#include <string_view>

// One place where the media layer writes its log lines, so that tests can read them through the
// base log sink once it is wired up.
namespace media::log {
void Info(std::string_view text);
void Warn(std::string_view text);
void Error(std::string_view text);
}  // namespace media::log
