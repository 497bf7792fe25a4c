// SDL events into the engine's input state.
#include "platform/render/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/engine/Input.h"

namespace engine {
namespace {

// SDL_Event is a union, and motion and button events keep their coordinates in different members,
// so the type decides which one is filled. The button argument is ignored for motion. Zeroing
// first gives every field not set here a known value.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// Fills in the key code and the repeat flag; the scancode stays zero, so the tests rest on the key
// code alone.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Seven events go in but six calls come out: a move is accepted, yet it neither pauses nor
// resumes.
TEST(SdlInput, TheWindowsTripsToTheBackgroundPauseAndResume) {
    InputState input;
    std::vector<bool> pauses;
    SdlInputContext window;
    const SdlPauseHandler onPause = [&pauses](bool paused) { pauses.push_back(paused); };
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MOVED})
        EXPECT_TRUE(ApplySdlEvent(WindowEvent(what), input, window, onPause));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(SdlInput, MouseIsThePrimaryTouchInLogicalPixels) {
    InputState input;
    // The window is twice the logical 800x480 and SDL counts y from the top. A press at (200, 160)
    // becomes x = 200 / 2 = 100 and y = 480 - 160 / 2 = 400.
    SdlInputContext window{1600, 960, 1600, 960, 800, 480};
    ApplySdlEvent(Mouse(SDL_MOUSEMOTION, 800, 480), input, window);
    ApplySdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 200, 160), input, window);
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_NEAR(input.mousePosition().x, 100, 1e-3);
    EXPECT_NEAR(input.mousePosition().y, 400, 1e-3) << "the lower-left origin";
    EXPECT_EQ(input.touchCount(), 1);
    // A second Latch with no events between ends the "down" report, which lasts one latch, while
    // the held state carries on.
    input.Latch();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0)) << "held";
    ApplySdlEvent(Mouse(SDL_MOUSEBUTTONUP, 200, 160), input, window);
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    // SDL numbers the right button 3 and the engine numbers it 1, so the buttons are mapped, not
    // just shifted by one.
    ApplySdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT), input, window);
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(SdlInput, KeysTextAndQuit) {
    InputState input;
    SdlInputContext window;
    ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_a), input, window);
    ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT), input, window);
    ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_a, true), input, window);  // auto-repeat: no second press
    SDL_Event text;
    std::memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    // One ASCII letter and one two-byte UTF-8 character: the text must come through byte for byte.
    std::strcpy(text.text.text, "h\xC3\xA9");
    ApplySdlEvent(text, input, window);
    input.Latch();
    EXPECT_TRUE(input.GetKeyDown('a'));
    EXPECT_TRUE(input.GetKeyDown(276));
    EXPECT_EQ(input.inputString(), "h\xC3\xA9");
    ApplySdlEvent(Key(SDL_KEYUP, SDLK_a), input, window);
    input.Latch();
    EXPECT_TRUE(input.GetKeyUp('a'));
    // The left arrow was never released, so it is still held after 'a' goes up. The typed text
    // belongs to one latch and is empty again.
    EXPECT_TRUE(input.GetKey(276));
    EXPECT_EQ(input.inputString(), "");

    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    // A false return is how a quit request reaches the caller; the window events above return
    // true.
    EXPECT_FALSE(ApplySdlEvent(quit, input, window));
}

// Printable keys keep their character codes, while arrows, function keys and modifiers need a
// mapping because SDL gives them large values built from scancodes. F1 to F12 run without gaps:
// 282 + 11 = 293.
TEST(SdlInput, KeyNumbers) {
    struct Case {
        SDL_Keycode sdl;
        int key;
    } cases[] = {{SDLK_RETURN, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_UP, 273}, {SDLK_F1, 282},
                 {SDLK_F12, 293}, {SDLK_LSHIFT, 304}, {SDLK_z, 'z'}, {SDLK_5, '5'}};
    for (auto& c : cases) EXPECT_EQ(SdlKeyToKeyCode(c.sdl), c.key) << c.sdl;
}

}  // namespace
}  // namespace engine
