#pragma once
// The chat window, its quick-phrase panel and the small panels and widgets that sit beside it: their
// behaviour classes and the prefabs they instantiate. Call once at start, with the other registrations.
void RegisterChatPanels();

#include <memory>
#include <string_view>

namespace engine {
class Prefab;
}
// A panel prefab by its resource path, or else the window bundle of that name in the package data.
std::shared_ptr<engine::Prefab> LoadPanelPrefab(std::string_view resourcePath, std::string_view bundleName);
