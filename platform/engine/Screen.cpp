/*
 * Reads and writes the screen state of the current engine. Without an engine a static default
 * stands in, and values set then do not carry over to an engine created later.
 */
#include "platform/engine/Screen.h"

#include "platform/engine/Engine.h"

namespace engine {

namespace {

ScreenState& ScreenStateOf() {
    static ScreenState none;
    Engine* e = Engine::TryCurrent();
    return e ? e->screen() : none;
}

}  // namespace

int Screen::width() { return ScreenStateOf().width; }
int Screen::height() { return ScreenStateOf().height; }
float Screen::dpi() { return ScreenStateOf().dpi; }
void Screen::SetResolution(int width, int height) {
    // Both sizes must be positive or neither changes.
    if (width > 0 && height > 0) {
        ScreenStateOf().width = width;
        ScreenStateOf().height = height;
    }
}
int Screen::sleepTimeout() { return ScreenStateOf().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { ScreenStateOf().sleepTimeout = value; }

}  // namespace engine
