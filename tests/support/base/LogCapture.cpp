/*
 * Swaps the log sink for one that stores a copy of each line in a vector; the query methods read
 * it under the same mutex, and destruction resets the sink and the minimum level.
 */
#include "tests/support/base/LogCapture.h"

namespace base::testing {

LogCapture::LogCapture(log::Level minimum) : previousMinimum_(log::MinimumLevel()) {
    log::SetMinimumLevel(minimum);
    log::SetSink([this](log::Level level, std::string_view text) {
        // Lines may arrive from several threads at once, and the text is only a view, so it is
        // copied while the lock is held.
        std::lock_guard lock(mutex_);
        lines_.emplace_back(level, std::string(text));
    });
}

LogCapture::~LogCapture() {
    log::SetSink(nullptr);
    log::SetMinimumLevel(previousMinimum_);
}

std::vector<std::pair<log::Level, std::string>> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.second.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(log::Level level) const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& line : lines_) count += line.first == level;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace base::testing
