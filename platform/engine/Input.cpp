/*
 * Gathers input events into pending state and turns them into a per-frame snapshot. The event
 * methods write the pending and held fields, Latch moves these into the frame fields, and the
 * queries read only the latter, so answers stay the same between two latches. Events must
 * therefore arrive before Latch to count in that frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

bool Contains(const std::vector<int>& list, int key) { return std::find(list.begin(), list.end(), key) != list.end(); }

}  // namespace

void InputState::MoveMouse(Vector2 position) { pendingPosition_ = position; }

void InputState::PressMouse(int button) {
    if (!ButtonIndex(button)) return;
    held_[button] = true;
    pendingDown_[button] = true;
}

void InputState::ReleaseMouse(int button) {
    if (!ButtonIndex(button)) return;
    held_[button] = false;
    pendingUp_[button] = true;
}

void InputState::TypeText(std::string_view utf8) { pendingText_ += utf8; }

void InputState::PressKey(int key) {
    // A repeated press keeps a single held entry but is still recorded as a key down.
    if (!Contains(keysHeld_, key)) keysHeld_.push_back(key);
    pendingKeysDown_.push_back(key);
}

void InputState::ReleaseKey(int key) {
    std::erase(keysHeld_, key);
    pendingKeysUp_.push_back(key);
}

void InputState::ScrollWheel(float delta) { pendingScroll_ += delta; }

void InputState::Latch() {
    previousPosition_ = position_;
    position_ = pendingPosition_;
    for (int b = 0; b < kMouseButtons; ++b) {
        // A press and a release inside one frame: held this frame, released the next.
        bool quick = pendingDown_[b] && pendingUp_[b];
        frameDown_[b] = pendingDown_[b];
        frameUp_[b] = pendingUp_[b] && !quick;
        frameHeld_[b] = held_[b] || pendingDown_[b];
        pendingDown_[b] = false;
        // A quick click carries its release over. First latch: down true, up false, held true;
        // second latch: down false, up true, held false.
        pendingUp_[b] = quick;
    }
    frameText_ = std::move(pendingText_);
    pendingText_.clear();
    frameKeysHeld_ = keysHeld_;
    // A key tapped within one frame still reads as held for that frame. Unlike a mouse button, its
    // release is reported in the same frame.
    for (int k : pendingKeysDown_)
        if (!Contains(frameKeysHeld_, k)) frameKeysHeld_.push_back(k);
    frameKeysDown_ = std::move(pendingKeysDown_);
    pendingKeysDown_.clear();
    frameKeysUp_ = std::move(pendingKeysUp_);
    pendingKeysUp_.clear();
    frameScroll_ = pendingScroll_;
    pendingScroll_ = 0.0f;
    // The left button stands in for a finger; the touch lasts through the release frame so that
    // Ended can be seen.
    touch_ = frameHeld_[0] || frameUp_[0];
}

bool InputState::GetMouseButton(int button) const { return ButtonIndex(button) && frameHeld_[button]; }
bool InputState::GetMouseButtonDown(int button) const { return ButtonIndex(button) && frameDown_[button]; }
bool InputState::GetMouseButtonUp(int button) const { return ButtonIndex(button) && frameUp_[button]; }
bool InputState::GetKey(int key) const { return Contains(frameKeysHeld_, key); }
bool InputState::GetKeyDown(int key) const { return Contains(frameKeysDown_, key); }
bool InputState::GetKeyUp(int key) const { return Contains(frameKeysUp_, key); }
bool InputState::anyKeyDown() const {
    return !frameKeysDown_.empty() || frameDown_[0] || frameDown_[1] || frameDown_[2];
}

Touch InputState::GetTouch(int index) const {
    Touch t;
    if (index != 0 || !touch_) return t;
    t.fingerId = 0;
    t.position = position_;
    // A new touch starts with no movement: if the pointer jumps from (10, 10) to a press at (200,
    // 50), the delta is zero, not (190, 40).
    t.deltaPosition = frameDown_[0] ? Vector2{} : position_ - previousPosition_;
    // Latch never sets down and up together for a button, so Began and Ended can't compete.
    if (frameDown_[0])
        t.phase = TouchPhase::Began;
    else if (frameUp_[0])
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

const InputState& Input::state() {
    // Without an engine, callers still get a valid reference, to a state that no event ever
    // reaches.
    static const InputState none;
    Engine* e = Engine::TryCurrent();
    return e ? e->input() : none;
}

}  // namespace engine
