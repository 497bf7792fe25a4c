/*
 * Loads a layout prefab by name, first from the engine's resources and otherwise from a bundle
 * file in the package data folder. A prefab from a bundle is registered under its resource path,
 * so the next call finds it in the first step.
 */
#include "windows/mount/PackagedPrefabs.h"

#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/media/engine/AssetBundle.h"
#include "ui/MainUiManager.h"

namespace packaged_prefabs {

std::shared_ptr<engine::Prefab> Load(std::string_view name) {
    const std::string path = "Layouts/" + std::string(name);
    if (auto prefab = engine::Resources::Load<engine::Prefab>(path)) return prefab;
    std::string folder = GameGlobals::PackageDataPath;
    if (folder.starts_with("file://")) folder.erase(0, 7);
    const std::string file = folder + "/" + std::string(name) + std::string(MainUiManager::BundleSuffix);
    auto bytes = GameGlobals::ReadFileBytes(file);
    std::string error;
    auto bundle = bytes ? engine::AssetBundle::LoadFromMemory(*bytes, &error) : nullptr;
    auto prefab = bundle ? std::dynamic_pointer_cast<engine::Prefab>(bundle->mainAsset()) : nullptr;
    // An unreadable file, a bad bundle and a main asset of another type all end here. Nothing is
    // registered, so a later call tries again.
    if (!prefab) {
        engine::Debug::LogWarning("prefab " + path + " is missing" + (error.empty() ? std::string() : ": " + error));
        return nullptr;
    }
    engine::Resources::Register(path, prefab);
    return prefab;
}

}  // namespace packaged_prefabs
