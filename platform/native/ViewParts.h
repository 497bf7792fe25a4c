#pragma once
// The parts the device's own views (the SDK's login view, the alert dialog) are built from: they bring
// no atlas of their own, so boxes are plain tinted textures and texts use one shared default font.
// A label or box scales its own object by its size; a collider goes on the object above it.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class UILabel;

namespace native::view {

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name, engine::Vector3 position);
// The label on the object (which it scales by its font size).
engine::Ref<UILabel> AddLabel(engine::GameObject& object, const std::string& text, int depth);
// A box of the size on a new child of the parent.
void AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 position, engine::Vector2 size,
            engine::Color color, int depth);
// A button: a collider of the size, its box and its label on children, and a click that sends
// `function` to `target`.
engine::Ref<engine::GameObject> AddButton(engine::GameObject& parent, const std::string& name, engine::Vector3 position,
                                          engine::Vector2 size, const std::string& text, engine::GameObject& target,
                                          const std::string& function);

}  // namespace native::view
