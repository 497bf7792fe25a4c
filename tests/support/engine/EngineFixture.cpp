/*
 * Gives each engine test its own log capture, folder and random sequence. The capture's sink may
 * be called from server threads, so the lines are read and written under one mutex.
 */
#include "tests/support/engine/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"

namespace engine::testing {

LogCapture::LogCapture() {
    Debug::SetSink([this](Debug::Level level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

// Clears the sink rather than restoring an earlier one, so captures must not overlap.
LogCapture::~LogCapture() { Debug::SetSink(nullptr); }

size_t LogCapture::errorCount() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& l : lines_)
        if (l.level == Debug::Level::Error) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view text, Debug::Level atLeast) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level >= atLeast && l.text.find(text) != std::string::npos) return true;
    return false;
}

TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> counter{0};
    // Process 4711's first two folders end in -4711-0 and -4711-1. Process ids come round again,
    // hence the removal of leftovers below.
    path_ = std::filesystem::temp_directory_path() /
            ("cellrealm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
    Application::SetPersistentDataPath((folder.path() / "data").string());
    Application::SetTemporaryCachePath((folder.path() / "cache").string());
    Application::SetDataPath((folder.path() / "install").string());
    PlayerPrefs::SetFile(folder.path() / "data" / "prefs.json");
    Random::InitState(1234);
}

}  // namespace engine::testing
