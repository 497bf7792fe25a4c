#pragma once
// The windows build their rows and cells by copying template objects of their own layout.
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace templates {

// A shown copy of the template under parent at the local position and scale; null without a template.
engine::Ref<engine::GameObject> Place(const engine::Ref<engine::GameObject>& prefab, engine::Transform* parent,
                                      engine::Vector3 position, engine::Vector3 scale);
// The same at scale one, except that a copy whose own object carries a widget keeps the template's
// scale: a widget's scale is its size, and at one it would shrink to a single pixel.
engine::Ref<engine::GameObject> Place(const engine::Ref<engine::GameObject>& prefab, engine::Transform* parent,
                                      engine::Vector3 position);
// Destroys every child of the transform at once (a rebuild in the same frame sees none of them).
void DestroyChildren(engine::Transform* parent);

}  // namespace templates
