/*
 * Translates SDL events into calls on the engine's input state. PumpSdlEvents reads the window
 * sizes once, then passes each queued event to ApplySdlEvent, which converts pointer positions,
 * buttons and keys and reports a quit request through its result. Window events go to the pause
 * handler instead of the input state.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include "platform/engine/Input.h"
#include "platform/render/backend/Letterbox.h"

namespace engine {

int SdlKeyToKeyCode(int sdlKey) {
    switch (sdlKey) {
        case SDLK_UP: return 273;
        case SDLK_DOWN: return 274;
        case SDLK_RIGHT: return 275;
        case SDLK_LEFT: return 276;
        case SDLK_INSERT: return 277;
        case SDLK_HOME: return 278;
        case SDLK_END: return 279;
        case SDLK_PAGEUP: return 280;
        case SDLK_PAGEDOWN: return 281;
        case SDLK_RSHIFT: return 303;
        case SDLK_LSHIFT: return 304;
        case SDLK_RCTRL: return 305;
        case SDLK_LCTRL: return 306;
        case SDLK_RALT: return 307;
        case SDLK_LALT: return 308;
        // The keypad's enter key shares the number of return, so the engine cannot tell them
        // apart.
        case SDLK_KP_ENTER: return 13;
        default: break;
    }
    // SDL numbers F1 to F12 consecutively, so an offset is enough: F5 lies 4 past F1 and gives
    // 286.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return 282 + (sdlKey - SDLK_F1);
    return sdlKey;
}

namespace {
// SDL counts left, middle, right, while the engine counts left, right, middle, hence the mapping
// by name. Other buttons give -1, which the caller ignores.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Needs both window and drawable size because mouse positions come in window units, which differ
// from pixels on high-density displays.
Vector2 Logical(float x, float y, const SdlInputContext& c) {
    render::Vec2 p = render::WindowToLogical(x, y, c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight,
                                             c.logicalWidth, c.logicalHeight);
    return {p.x, p.y};
}
}  // namespace

bool ApplySdlEvent(const SDL_Event& event, InputState& input, const SdlInputContext& context, const SdlPauseHandler& onPause) {
    switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEMOTION:
            input.MoveMouse(Logical(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), context));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The pointer moves before the button changes, so a press or release lands at the
            // event's own position even when no motion event came first. An unmapped button still
            // moves it.
            input.MoveMouse(Logical(static_cast<float>(event.button.x), static_cast<float>(event.button.y), context));
            const int button = ButtonIndex(event.button.button);
            if (button < 0) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.PressMouse(button);
            else
                input.ReleaseMouse(button);
            break;
        }
        case SDL_MOUSEWHEEL: input.ScrollWheel(static_cast<float>(event.wheel.y)); break;
        case SDL_TEXTINPUT: input.TypeText(event.text.text); break;
        case SDL_KEYDOWN:
            // A held key makes SDL send repeated key-down events; only the first counts as a
            // press. Repeated characters still arrive as text input.
            if (!event.key.repeat) input.PressKey(SdlKeyToKeyCode(event.key.keysym.sym));
            break;
        case SDL_KEYUP: input.ReleaseKey(SdlKeyToKeyCode(event.key.keysym.sym)); break;
        case SDL_WINDOWEVENT:
            // The handler is optional, and calling an empty std::function would throw.
            if (!onPause) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                // One user action can raise several of these events, for instance minimising and
                // losing the focus, so the handler must cope with the same value twice in a row.
                case SDL_WINDOWEVENT_FOCUS_LOST: onPause(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED: onPause(false); break;
                default: break;
            }
            break;
        default: break;
    }
    return true;
}

bool PumpSdlEvents(SDL_Window* window, InputState& input, int logicalWidth, int logicalHeight,
                   const SdlPauseHandler& onPause) {
    // Without a window the context keeps its default sizes of 800 x 480.
    SdlInputContext context;
    context.logicalWidth = logicalWidth;
    context.logicalHeight = logicalHeight;
    if (window) {
        SDL_GetWindowSize(window, &context.windowWidth, &context.windowHeight);
        SDL_GL_GetDrawableSize(window, &context.drawableWidth, &context.drawableHeight);
    }
    bool running = true;
    SDL_Event event;
    // The queue is emptied even after a quit request, so events behind it still reach the input
    // state and the result stays false.
    while (SDL_PollEvent(&event))
        if (!ApplySdlEvent(event, input, context, onPause)) running = false;
    return running;
}

}  // namespace engine
