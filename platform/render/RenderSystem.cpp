/*
 * Draws one frame on the current device and decides where drawing without a named target goes.
 * RenderFrame runs the cameras, then the screen textures and texts, closes the frame on the
 * device, and only then ages the two target pools. BindTarget picks a target and viewport from its
 * argument, the stack of null targets or the screen target. All of this shares one function-local
 * state object, made on first use.
 */
#include "platform/render/RenderSystem.h"

#include <utility>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/GUIText.h"
#include "platform/render/GUITexture.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/RenderTargetPool.h"
#include "platform/render/backend/Texture.h"

namespace engine {

namespace {
// The texture pointer is not owned: whoever pushes an entry keeps the texture alive until the
// matching pop.
struct NullTarget {
    render::Texture* target;
    render::IntRect viewport;
};
struct SystemState {
    std::shared_ptr<render::Texture> screen;
    std::vector<NullTarget> nullTargets;
    render::FrameStats stats;
    bool leaveOutWhileBehind = false;
    bool behind = false;  // a frame left out since the last drawn
    bool kept = false;
};
SystemState& System() {
    static SystemState state;
    return state;
}
}  // namespace

void RenderSystem::SetScreenTarget(std::shared_ptr<render::Texture> target) { System().screen = std::move(target); }
render::Texture* RenderSystem::ScreenTarget() { return System().screen.get(); }

int RenderSystem::ScreenWidth() {
    if (System().screen) return System().screen->Width();
    if (render::Device* d = render::CurrentDevice()) return d->ScreenWidth();
    return 800;
}

int RenderSystem::ScreenHeight() {
    if (System().screen) return System().screen->Height();
    if (render::Device* d = render::CurrentDevice()) return d->ScreenHeight();
    return 480;
}

// The order is dest, then the innermost pushed entry, then the screen target. Without a screen
// target, handle 0 is bound with the size from ScreenWidth and ScreenHeight. Without a device
// nothing is bound and the rectangle is empty.
render::IntRect RenderSystem::BindTarget(RenderTexture* dest) {
    render::Device* device = render::CurrentDevice();
    if (!device) return {};
    render::Texture* target = nullptr;
    render::IntRect viewport;
    if (dest) {
        target = dest->native().get();
        viewport = {0, 0, target->Width(), target->Height()};
    } else if (!System().nullTargets.empty()) {
        target = System().nullTargets.back().target;
        viewport = System().nullTargets.back().viewport;
    } else {
        target = System().screen.get();
        viewport = {0, 0, ScreenWidth(), ScreenHeight()};
    }
    device->SetTarget(target ? target->TargetHandle(*device) : 0, viewport);
    return viewport;
}

void RenderSystem::PushNullTarget(render::Texture* target, const render::IntRect& viewport) {
    System().nullTargets.push_back({target, viewport});
}

void RenderSystem::PopNullTarget() {
    if (!System().nullTargets.empty()) System().nullTargets.pop_back();
}

bool RenderSystem::RenderFrame() {
    render::Device* device = render::CurrentDevice();
    if (!device) return false;
    // Checked before BeginFrame, so a frame left out changes nothing on the device; the pools do
    // not age and the stats stay those of the last drawn frame.
    if (System().leaveOutWhileBehind && device->StillDrawing()) {
        System().behind = true;
        System().kept = false;
        return false;
    }
    System().behind = false;
    device->BeginFrame();
    GL::ResetFrame();
    // Cleared before the cameras run, so that a renderer seen in the last frame does not still
    // count as visible in this one.
    for (Renderer* r : Renderer::All()) r->visible_ = false;
    for (Camera* camera : Camera::allCameras()) camera->Render();
    GUITexture::DrawAll();
    GUIText::DrawAll();
    RenderTexture::SetActive(nullptr);
    device->EndFrame();
    System().stats = device->Stats();
    // Only a GlDevice can report a kept frame; with another kind of device the flag is false and
    // the picture counts as new.
    const auto* gl = dynamic_cast<const render::GlDevice*>(device);
    System().kept = gl && gl->FrameKept();
    RenderTexture::EndFramePool();
    render::RenderTargetPool::Instance().EndFrame();
    return true;
}

void RenderSystem::LeaveOutFramesWhileBehind(bool leaveOut) { System().leaveOutWhileBehind = leaveOut; }

bool RenderSystem::PictureBehind() { return System().behind; }

void RenderSystem::CatchUp() {
    if (!System().behind) return;
    // With the flag off, RenderFrame does not ask whether the device is still drawing, so the
    // frame is drawn now. The caller's setting is put back afterwards.
    const bool leaveOut = std::exchange(System().leaveOutWhileBehind, false);
    RenderFrame();
    System().leaveOutWhileBehind = leaveOut;
}

const render::FrameStats& RenderSystem::LastFrameStats() { return System().stats; }

bool RenderSystem::LastFrameKept() { return System().kept; }

}  // namespace engine
