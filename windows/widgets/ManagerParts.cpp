#include "windows/widgets/ManagerParts.h"

#include "platform/engine/GameObject.h"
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
    if (!manager) return nullptr;
    return UILayoutRegistry::ResolveAtlas(SharedAtlasName);
}
