#pragma once
// A window that shows the interface kit at work: a title, a coloured label, a sliced frame, a
// scrolling list with its bar, and an input field with a send button. Built under its own root with
// its own interface camera; returns the root.
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace ui::demo {

struct DemoScene {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> input;   // the field's object (click it to type)
    engine::Ref<engine::GameObject> send;    // the send button
    engine::Ref<engine::GameObject> list;    // the scroll list's panel
    engine::Ref<engine::GameObject> status;  // the label that shows what was sent
};

// Uses the system fonts and the placeholder atlas; the screen's height is the reference height.
DemoScene BuildDemoScene(int referenceHeight = 480);

}  // namespace ui::demo
