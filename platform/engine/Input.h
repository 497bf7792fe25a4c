#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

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
    static int touchCount() { return state().touchCount(); }
    static Touch GetTouch(int index) { return state().GetTouch(index); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
};

}  // namespace engine
