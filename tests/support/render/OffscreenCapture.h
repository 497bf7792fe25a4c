#pragma once
// The picture setup of tests that write screenshots: the offscreen GL device made current, a screen
// target the engine's frames render into (the engine's render hook set), and PNGs of it. Without GLES 3
// it is not Ready and does nothing, so a test can skip. Its end takes the hook off, shuts the engine down
// while the device still lives (the engine's textures go with it) and releases the device.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/RenderTypes.h"
#include "platform/render/backend/Texture.h"

namespace engine {
class Engine;
}

namespace render::testing {

class OffscreenCapture {
public:
    explicit OffscreenCapture(engine::Engine& engine, int width = 800, int height = 480);
    ~OffscreenCapture();
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    bool Ready() const { return device_ != nullptr; }
    const std::string& Reason() const { return reason_; }  // why not, when not Ready
    GlDevice& Device() { return *device_; }
    Texture* Screen() { return screen_.get(); }

    // Writes the screen target as a PNG, its folder made when missing; false (with the reason) otherwise.
    bool Save(const std::string& path, std::string* error = nullptr);
    // The screen target's pixels, bottom row first; empty when not Ready.
    std::vector<Color32> Read();

private:
    engine::Engine& engine_;
    std::unique_ptr<GlDevice> device_;
    std::shared_ptr<Texture> screen_;
    int hook_ = 0;
    std::string reason_;
};

}  // namespace render::testing
