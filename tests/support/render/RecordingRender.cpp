/*
 * Keeps a recording device current and has an engine hook render each frame into it, so tests can
 * read the draws afterwards.
 */
#include "tests/support/render/RecordingRender.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace render::testing {

RecordingRender::RecordingRender(engine::Engine& engine, int width, int height)
    : engine_(engine), device_(width, height) {
    SetCurrentDevice(&device_);
    hook_ = engine_.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
}

RecordingRender::~RecordingRender() {
    engine_.RemoveRenderHook(hook_);
    // Another device may have been made current since; that one stays.
    if (CurrentDevice() == &device_) SetCurrentDevice(nullptr);
}

const std::vector<RecordedDraw>& RecordingRender::LastDraws() const {
    // Static, so the returned reference stays valid when there is no frame.
    static const std::vector<RecordedDraw> none;
    const RecordedFrame* frame = device_.LastFrame();
    return frame ? frame->draws : none;
}

}  // namespace render::testing
