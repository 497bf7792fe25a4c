#pragma once
// A window's body: a touch area over its backdrop (the largest framed picture it draws), behind every
// control of the window, so that a press on the window lands on the window and never on what lies
// behind it (the heads-up display's buttons, another window, the map). It follows the backdrop as the
// window lays itself out, grows in or changes pages. A window whose root takes touches itself already
// has its body.
#include "platform/engine/MonoBehaviour.h"

namespace engine {
class GameObject;
}

class WindowBody : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable&) {}

    // Gives the window a body, unless its root takes touches already.
    static void Give(engine::GameObject& window);

protected:
    void LateUpdate() override;
};
