/*
 * Finds layouts by trying the engine's resources first and the packaged window bundles second. A
 * layout found in neither place is logged and comes back as null, so callers must check the
 * result.
 */
#include "windows/widgets/PackagedPrefabs.h"

#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Prefab.h"

namespace packaged_prefabs {

std::shared_ptr<engine::Prefab> Load(std::string_view name) {
    const std::string path = "Layouts/" + std::string(name);
    if (auto prefab = engine::Resources::Load<engine::Prefab>(path)) return prefab;
    auto read = ResourceLoader::ReadPackagedWindow(name);
    if (!read.prefab) {
        engine::Debug::LogWarning("prefab " + path + " is missing" + (read.error.empty() ? std::string() : ": " + read.error));
        return nullptr;
    }
    // Registered under the same path that is tried first above, so the next Load of this name ends
    // there without reading the package.
    engine::Resources::Register(path, read.prefab);
    return read.prefab;
}

}  // namespace packaged_prefabs

std::shared_ptr<engine::Prefab> LoadPanelPrefab(std::string_view resourcePath, std::string_view bundleName) {
    if (!resourcePath.empty())
        if (auto prefab = engine::Resources::Load<engine::Prefab>(std::string(resourcePath))) return prefab;
    // An empty resource path comes straight here. The prefab read is returned without being
    // registered.
    auto read = ResourceLoader::ReadPackagedWindow(bundleName);
    if (!read.prefab)
        engine::Debug::LogWarning("panel " + std::string(bundleName) + ": not in " + read.path + (read.error.empty() ? "" : ": " + read.error));
    return read.prefab;
}
