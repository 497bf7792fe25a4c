/*
 * Builds the window's options; a headless run hides the window and turns vsync off, so presenting
 * needn't wait.
 */
#include "app/client/ClientProcess.h"

namespace client {

render::WindowOptions ClientWindowOptions(int width, int height, bool headless) {
    render::WindowOptions window;
    window.title = "Cellrealm";
    window.width = width;
    window.height = height;
    window.hidden = headless;
    window.vsync = !headless;
    window.depthBits = 0;
    return window;
}

}  // namespace client
