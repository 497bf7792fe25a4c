#pragma once
// What the shared widgets read of the interface manager beyond its own fields: the right, top and
// bottom screen-edge anchors (their local positions are the screen limits in the tips' space), the
// object the tips hang under, and the interface atlas of the animated effects. The scene puts this
// component on the interface manager's object.
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UIAtlas;

class ManagerParts : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);

    // The parts on the manager's object; null without a manager or without the component.
    static engine::Ref<ManagerParts> Of(const engine::Ref<MainUiManager>& manager);
    // The interface atlas that holds the effect and mark sprites; null without a manager.
    static std::shared_ptr<UIAtlas> SharedAtlas(const engine::Ref<MainUiManager>& manager);

    engine::Ref<engine::Transform> RightAnchor;
    engine::Ref<engine::Transform> TopAnchor;
    engine::Ref<engine::Transform> BottomAnchor;
    engine::Ref<engine::GameObject> TipParent;
};

namespace manager_parts {
// The orthographic size of the first enabled, active interface camera; 1 when there is none.
float InterfaceCameraSize();
// The object's local height; 0 without the object.
float LocalY(const engine::Ref<engine::GameObject>& object);
}  // namespace manager_parts
