/*
 * Gives widgets null-tolerant access to the component beside the interface manager, to the shared
 * atlas and to the interface camera's scale. Each lookup is made afresh on the call and nothing is
 * cached here, so a missing manager yields an empty result.
 */
#include "windows/widgets/ManagerParts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"

namespace {
// The interface atlas, found the way layouts find theirs.
constexpr std::string_view SharedAtlasName = "ui";
}  // namespace

void ManagerParts::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

engine::Ref<ManagerParts> ManagerParts::Of(const engine::Ref<MainUiManager>& manager) {
    if (!manager) return {};
    return manager->gameObject()->GetComponent<ManagerParts>();
}

std::shared_ptr<UIAtlas> ManagerParts::SharedAtlas(const engine::Ref<MainUiManager>& manager) {
    // The manager only gates the lookup; the atlas itself is resolved by name through the layout
    // registry.
    if (!manager) return nullptr;
    return UILayoutRegistry::ResolveAtlas(SharedAtlasName);
}

namespace manager_parts {

float InterfaceCameraSize() {
    for (UICamera* camera : UICamera::All()) {
        if (!camera || !camera->enabled() || !camera->gameObject()->activeInHierarchy()) continue;
        // An active interface camera without a Camera component is passed over and the search goes
        // on.
        if (auto* view = camera->GetComponent<engine::Camera>().get()) return view->orthographicSize();
    }
    return 1.0f;
}

float LocalY(const engine::Ref<engine::GameObject>& object) { return object ? object->transform()->localPosition().y : 0.0f; }

}  // namespace manager_parts
