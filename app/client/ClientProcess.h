#pragma once
// The window the client presents in, shared by the executable and the benchmarks that measure it.
#include "platform/render/backend/GlDevice.h"

namespace client {

// The client's window at the logical screen's size. Every frame is drawn into the screen target, which
// has a depth buffer of its own, and only blitted to the window: the window keeps no depth buffer.
render::WindowOptions ClientWindowOptions(int width, int height, bool headless);

}  // namespace client
