#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

// Key numbers as the input source reports them: ASCII for printable keys (letters lower case), and the
// engine's classic numbers for the rest.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    Z = 122,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F12 = 293,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The input of one frame. A source (the window, or a test) records events at any time; the frame loop
// latches them at the start of each frame, so a press and a release inside one frame are both seen.
// The mouse (left button) is the primary touch.
class InputState {
public:
    static constexpr int kMouseButtons = 3;

    // Recording, between frames or from the input source.
    void MoveMouse(Vector2 position);
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void TypeText(std::string_view utf8);
    void PressKey(int key);
    void ReleaseKey(int key);
    void PressKey(KeyCode key) { PressKey(static_cast<int>(key)); }
    void ReleaseKey(KeyCode key) { ReleaseKey(static_cast<int>(key)); }
    void ScrollWheel(float delta);

    // The frame's view.
    Vector3 mousePosition() const { return {position_.x, position_.y, 0.0f}; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    const std::string& inputString() const { return frameText_; }
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;
    float mouseScrollDelta() const { return frameScroll_; }
    int touchCount() const { return touch_ ? 1 : 0; }
    // Touch 0 follows the left mouse button; other indices give a default touch.
    Touch GetTouch(int index) const;
    bool anyKeyDown() const;

    // Called by the frame loop.
    void Latch();

private:
    bool ButtonIndex(int button) const { return button >= 0 && button < kMouseButtons; }

    // recorded since the last latch
    Vector2 pendingPosition_;
    std::array<bool, kMouseButtons> held_{};
    std::array<bool, kMouseButtons> pendingDown_{};
    std::array<bool, kMouseButtons> pendingUp_{};
    std::string pendingText_;
    std::vector<int> keysHeld_;
    std::vector<int> pendingKeysDown_;
    std::vector<int> pendingKeysUp_;
    float pendingScroll_ = 0.0f;
    // this frame
    Vector2 position_;
    Vector2 previousPosition_;
    std::array<bool, kMouseButtons> frameHeld_{};
    std::array<bool, kMouseButtons> frameDown_{};
    std::array<bool, kMouseButtons> frameUp_{};
    std::string frameText_;
    std::vector<int> frameKeysHeld_;
    std::vector<int> frameKeysDown_;
    std::vector<int> frameKeysUp_;
    float frameScroll_ = 0.0f;
    bool touch_ = false;
};

// The current frame's input, read by components.
struct Input {
    static const InputState& state();
    static Vector3 mousePosition() { return state().mousePosition(); }
    static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
    static const std::string& inputString() { return state().inputString(); }
    static bool GetKey(int key) { return state().GetKey(key); }
    static bool GetKeyDown(int key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(int key) { return state().GetKeyUp(key); }
    static bool GetKey(KeyCode key) { return state().GetKey(static_cast<int>(key)); }
    static bool GetKeyDown(KeyCode key) { return state().GetKeyDown(static_cast<int>(key)); }
    static bool GetKeyUp(KeyCode key) { return state().GetKeyUp(static_cast<int>(key)); }
    static int touchCount() { return state().touchCount(); }
    static Touch GetTouch(int index) { return state().GetTouch(index); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
};

}  // namespace engine
