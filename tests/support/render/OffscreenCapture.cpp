/*
 * Runs the engine's frames on a real offscreen device and hands the result back as a file or as
 * pixels. The constructor makes the device current before it sets the screen target and the render
 * hook, and the destructor takes these down while the device still lives. A null device_ marks a
 * failed opening; the destructor, Save and Read check it first.
 */
#include "tests/support/render/OffscreenCapture.h"

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Screenshot.h"
#include "tests/support/render/GlTestDevice.h"

namespace render::testing {

OffscreenCapture::OffscreenCapture(engine::Engine& engine, int width, int height) : engine_(engine) {
    device_ = OpenOffscreenDevice(&reason_);
    if (!device_) return;
    SetCurrentDevice(device_.get());
    screen_ = std::make_shared<Texture>(Texture::MakeTarget(width, height, RenderTextureFormat::Default, 24));
    engine::RenderSystem::SetScreenTarget(screen_);
    hook_ = engine_.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
}

OffscreenCapture::~OffscreenCapture() {
    if (!device_) return;
    engine_.RemoveRenderHook(hook_);
    engine::RenderSystem::SetScreenTarget(nullptr);
    // The device must still be current here; device_ itself is released after this body, as a
    // member.
    engine_.Shutdown();
    screen_.reset();
    SetCurrentDevice(nullptr);
}

bool OffscreenCapture::Save(const std::string& path, std::string* error) {
    if (!device_) {
        if (error) *error = reason_;
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // The error_code form does not throw; the caller gets the result of the write below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    engine::RenderSystem::CatchUp();
    return SaveScreenshot(*device_, screen_.get(), path, error);
}

std::vector<Color32> OffscreenCapture::Read() {
    std::vector<Color32> pixels;
    if (!device_) return pixels;
    engine::RenderSystem::CatchUp();
    ReadTarget(*device_, screen_.get(), pixels);
    return pixels;
}

}  // namespace render::testing
