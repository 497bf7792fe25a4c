#pragma once
// The chat window, its quick-phrase panel and the small panels and widgets that sit beside it: their
// behaviour classes and the prefabs they instantiate. Call once at start, with the other registrations.
void RegisterChatPanels();

class MainUiManager;
// Gives the manager its task list window (a permanent, hidden part of the display), from the package's
// window bundle; call after the manager's roots are set.
void AttachChatPanels(MainUiManager& manager);

#include <memory>
#include <string_view>

namespace engine {
class Prefab;
}
// A panel prefab by its resource path, or else the window bundle of that name in the package data.
std::shared_ptr<engine::Prefab> LoadPanelPrefab(std::string_view resourcePath, std::string_view bundleName);
