#include "platform/engine/Screen.h"

#include "platform/engine/Engine.h"

namespace engine {

namespace {

ScreenState& State() {
    static ScreenState none;
    Engine* e = Engine::TryCurrent();
    return e ? e->screen() : none;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
void Screen::SetResolution(int width, int height) {
    if (width > 0 && height > 0) {
        State().width = width;
        State().height = height;
    }
}
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { State().sleepTimeout = value; }

}  // namespace engine
