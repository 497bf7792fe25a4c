#pragma once
// The manager's parts with the screen edges the item tip is laid out from, each a child of the root.
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "windows/widgets/ManagerParts.h"

namespace uitest {

inline engine::Ref<ManagerParts> AddScreenEdges(const engine::Ref<engine::GameObject>& root, float right, float top, float bottom,
                                                engine::Ref<engine::GameObject> tipParent) {
    auto parts = root->AddComponent<ManagerParts>();
    auto edge = [&](const std::string& name, engine::Vector3 at) {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetParent(root->transform(), false);
        object->transform()->SetLocalPosition(at);
        return engine::Ref<engine::Transform>(object->transform());
    };
    parts->RightAnchor = edge("RightEdge", {right, 0, 0});
    parts->TopAnchor = edge("TopEdge", {0, top, 0});
    parts->BottomAnchor = edge("BottomEdge", {0, bottom, 0});
    parts->TipParent = std::move(tipParent);
    return parts;
}

}  // namespace uitest
