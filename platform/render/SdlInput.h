#pragma once
// SDL events into the engine's input state: the left, right and middle mouse buttons as buttons 0, 1, 2
// (the left one is the primary touch), the pointer in logical-screen pixels, typed text, and keys in
// the engine's key numbering (see SdlKeyToKeyCode).
#include <functional>

union SDL_Event;
struct SDL_Window;

namespace engine {

class InputState;

struct SdlInputContext {
    int windowWidth = 800, windowHeight = 480;      // window units (mouse coordinates)
    int drawableWidth = 800, drawableHeight = 480;  // pixels
    int logicalWidth = 800, logicalHeight = 480;
};

// Told when the window was minimised, hidden or lost the focus (true), or came back (false): the engine
// pauses and resumes as it does when a phone sends the application to the background.
using SdlPauseHandler = std::function<void(bool paused)>;

// Applies one event. Returns false for a quit request (window closed), true otherwise.
bool ApplySdlEvent(const SDL_Event& event, InputState& input, const SdlInputContext& context, const SdlPauseHandler& onPause = {});
// Drains SDL's queue into input; false when a quit was requested.
bool PumpSdlEvents(SDL_Window* window, InputState& input, int logicalWidth, int logicalHeight,
                   const SdlPauseHandler& onPause = {});

// Key numbers: letters, digits, space, return (13), escape (27), backspace (8), tab (9) and delete
// (127) as their characters; arrows up 273, down 274, right 275, left 276; insert 277, home 278, end
// 279, page up 280, page down 281; F1..F12 282..293; shift right 303, left 304; control right 305,
// left 306; alt right 307, left 308. Other keys: their SDL key code.
int SdlKeyToKeyCode(int sdlKey);

}  // namespace engine
