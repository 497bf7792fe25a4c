#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace engine::testing {

// Captures the engine's log for the lifetime of the object.
class LogCapture {
public:
    struct Line {
        Debug::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: servers running in the test's process log from their own threads.
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    size_t errorCount() const;
    // A line of at least that level holding the text.
    bool Contains(std::string_view text, Debug::Level atLeast = Debug::Level::Info) const;
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// A folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh engine per test: its clock moves only through Step, its files live in a temporary folder
// (persistent data, cache, data folder, preferences), its random numbers are seeded, its log captured.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();

    // One frame of dt seconds (default 1/30 s).
    void Step(double dt = 1.0 / 30.0) { engine.Step(dt); }
    void Frames(int count, double dt = 1.0 / 30.0) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }

    TemporaryFolder folder;
    LogCapture log;
    Engine engine;
};

}  // namespace engine::testing
