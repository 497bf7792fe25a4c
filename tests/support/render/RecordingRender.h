#pragma once
// For suites that check what a frame draws without pixels: a recording device made current and the
// engine's frames rendered into it. Keep it alive for as long as the engine steps.
#include <memory>

#include "platform/render/backend/RecordingDevice.h"

namespace engine {
class Engine;
}

namespace render::testing {

class RecordingRender {
public:
    explicit RecordingRender(engine::Engine& engine, int width = 800, int height = 480);
    ~RecordingRender();
    RecordingRender(const RecordingRender&) = delete;
    RecordingRender& operator=(const RecordingRender&) = delete;

    RecordingDevice& device() { return device_; }
    // The draws of the last finished frame (empty before the first).
    const std::vector<RecordedDraw>& LastDraws() const;

private:
    engine::Engine& engine_;
    RecordingDevice device_;
    int hook_ = 0;
};

}  // namespace render::testing
