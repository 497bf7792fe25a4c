#include "tasks/TaskLayouts.h"

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AssetBundle.h"
#include "tasks/TaskManager.h"

namespace {
constexpr std::string_view PanelBundle = "TaskSidePanel.window.pack";
}

void RegisterTaskLayouts() { TaskManager::RegisterLayout(); }

engine::Ref<TaskManager> BuildTaskPanel(engine::GameObject& parent) {
    const std::string path = GameGlobals::PackageDataPath + "/" + std::string(PanelBundle);
    auto bytes = GameGlobals::ReadFileBytes(path);
    std::string error;
    auto bundle = bytes ? engine::AssetBundle::LoadFromMemory(*bytes, &error) : nullptr;
    auto prefab = bundle ? std::dynamic_pointer_cast<engine::Prefab>(bundle->mainAsset()) : nullptr;
    if (!prefab) {
        engine::Debug::LogWarning("task panel: no panel in " + path + (error.empty() ? "" : ": " + error));
        return {};
    }
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(prefab);
    if (!object) return {};
    object->transform()->SetParent(parent.transform(), false);
    engine::Ref<TaskManager> manager = object->GetComponent<TaskManager>();
    if (!manager) {
        engine::Debug::LogWarning("task panel: the panel lacks its TaskManager");
        engine::Object::Destroy(object);
    }
    return manager;
}
