#pragma once
// The small prefabs of this directory are layouts packed beside the windows; the first load reads the
// package's bundle and keeps the layout under "Layouts/<name>" for later loads.
#include <memory>
#include <string_view>

namespace engine {
class Prefab;
}

namespace packaged_prefabs {

// The prefab of that layout name, or null (logged) when neither a resource nor a packed one exists.
std::shared_ptr<engine::Prefab> Load(std::string_view name);

}  // namespace packaged_prefabs

// A panel prefab by its resource path, or else the window bundle of that name in the package data.
std::shared_ptr<engine::Prefab> LoadPanelPrefab(std::string_view resourcePath, std::string_view bundleName);
