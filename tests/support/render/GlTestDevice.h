#pragma once
// The real GL device for tests that look at pixels (offscreen under SDL_VIDEODRIVER=offscreen).
#include <memory>
#include <string>

#include "platform/render/backend/GlDevice.h"

namespace render::testing {

// A hidden 800 x 480 window with its context, or null (and a reason) when the machine has no GLES 3.
// The driver's modules stay loaded until the process ends, so leak reports can name them.
std::unique_ptr<GlDevice> OpenOffscreenDevice(std::string* error = nullptr);
// The same with the caller's window, kept hidden and of a fixed size.
std::unique_ptr<GlDevice> OpenOffscreenDevice(WindowOptions window, std::string* error = nullptr);

// One offscreen device for the whole process, made current on first use (the benchmarks share it); the
// offscreen video driver is chosen unless SDL_VIDEODRIVER says otherwise. Null without GLES 3.
GlDevice* SharedOffscreenDevice();
// The same with the caller's window (the executable's, for benchmarks that measure it); the first call's
// window holds for the process.
GlDevice* SharedOffscreenDevice(const WindowOptions& window);

}  // namespace render::testing
