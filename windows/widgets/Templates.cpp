/*
 * Clones layout templates under a parent and clears a parent's children before a rebuild; a
 * missing template or failed clone gives an empty reference.
 */
#include "windows/widgets/Templates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"

namespace templates {

engine::Ref<engine::GameObject> Place(const engine::Ref<engine::GameObject>& prefab, engine::Transform* parent,
                                      engine::Vector3 position, engine::Vector3 scale) {
    if (!prefab) return {};
    auto copy = UILayoutClone(*prefab, parent);
    if (!copy) return {};
    copy->SetName(prefab->name());
    copy->transform()->SetLocalPosition(position);
    copy->transform()->SetLocalScale(scale);
    // Activation comes last, so components woken by it find the name, position and scale already
    // set.
    copy->SetActive(true);
    return copy;
}

engine::Ref<engine::GameObject> Place(const engine::Ref<engine::GameObject>& prefab, engine::Transform* parent,
                                      engine::Vector3 position) {
    if (!prefab) return {};
    // The widget check looks at the template's own object only; a widget on a child leaves the
    // scale at one.
    const engine::Vector3 scale = prefab->GetComponent<UIWidget>() ? prefab->transform()->localScale() : engine::Vector3{1, 1, 1};
    return Place(prefab, parent, position, scale);
}

void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    // Walks a copy of the list, because immediate destruction takes children out of the parent's
    // own list during the loop.
    for (engine::Transform* child : std::vector<engine::Transform*>(parent->children())) engine::Object::DestroyImmediate(child->gameObject());
}

}  // namespace templates
