#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace base::testing {

// Captures every log line while it lives (from any thread), then restores the stderr sink.
class LogCapture {
public:
    explicit LogCapture(log::Level minimum = log::Level::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<log::Level, std::string>> Lines() const;
    bool Contains(std::string_view fragment) const;  // some line holds the fragment
    size_t Count(log::Level level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<log::Level, std::string>> lines_;
    log::Level previousMinimum_;
};

}  // namespace base::testing
