#pragma once
// A key that presses its object's button: the key going down sends the object OnClick, as a click on it
// does, while the object is active and takes touches (an enabled collider). Of several buttons bound to
// one key, the one drawn on top takes it, so Escape puts away the window in front. Return and Tab go to
// a selected input field first (UIInput): there Return submits and Tab moves to its next field.
#include <vector>

#include "platform/engine/MonoBehaviour.h"

namespace engine {
class Camera;
}

class UIKeyBinding : public engine::MonoBehaviour {
public:
    // The engine's key number (engine::KeyCode).
    int keyCode = 0;
    // Its collider is held off while the tip it closes fades in: presses pass it by, its key still
    // counts it as drawn on top, so that the key reaches the opening tip and not the window under it.
    bool held = false;
    // A thing with no touch area of its own that its key puts away (a list that goes as a tap beside
    // it does): it takes the key while active, as one drawn where it stands.
    bool keyOnly = false;

    UIKeyBinding();
    ~UIKeyBinding() override;

    // Whether a press on the object would reach it now: active, enabled and its collider enabled.
    bool Pressable() const;
    // The binding of `key` drawn on top in the camera's draw that can be pressed now (or is held), or null.
    static UIKeyBinding* Topmost(int key, const engine::Camera* camera);
    static void DescribeMessages(engine::MessageTable&) {}
};
