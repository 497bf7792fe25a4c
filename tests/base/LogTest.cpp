/*
 * Checks the minimum level and logging from within a sink. Sink and level are shared by the whole
 * process, so each test removes its sink before it ends.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using base::log::Level;

struct Capture {
    std::vector<std::pair<Level, std::string>> lines;
    Capture() {
        base::log::SetSink([this](Level level, std::string_view text) { lines.emplace_back(level, text); });
    }
    // The sink holds a pointer to this object and must go before it does.
    ~Capture() {
        base::log::SetSink(nullptr);
        base::log::SetMinimumLevel(Level::Info);
    }
};

TEST(Log, LinesBelowTheMinimumLevelAreDropped) {
    Capture capture;
    base::log::SetMinimumLevel(Level::Warn);
    base::log::Debug("d");
    base::log::Info("i");
    base::log::Warn("w");
    base::log::Error("e");
    EXPECT_EQ(capture.lines,
              (std::vector<std::pair<Level, std::string>>{{Level::Warn, "w"}, {Level::Error, "e"}}));
    base::log::SetMinimumLevel(Level::Debug);
    base::log::Debug("d2");
    EXPECT_EQ(capture.lines.back(), std::make_pair(Level::Debug, std::string("d2")));
}

TEST(Log, ASinkMayLogAgain) {
    std::vector<std::string> lines;
    base::log::SetSink([&](Level, std::string_view text) {
        lines.emplace_back(text);
        // Only "outer" logs again, so the nesting ends after one step. A plain lock held around
        // the sink call would hang here.
        if (text == "outer") base::log::Info("inner");
    });
    base::log::Info("outer");
    base::log::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
