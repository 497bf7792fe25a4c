#pragma once
// Registers the behaviour classes of the task panel and its windows with the layout loader. Call once
// at start, with RegisterInterfaceLayouts, before the first window or panel is built.
#include <memory>
#include <string_view>

#include "platform/engine/Ref.h"

class HudOverlayPanel;
class TaskManager;
namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

void RegisterTaskLayouts();

// Builds the task side panel from its bundle in the package data folder under parent; none (logged)
// when the bundle is missing or is no panel.
engine::Ref<TaskManager> BuildTaskPanel(engine::GameObject& parent);

// Builds the HUD's function bar from its bundle under parent (and registers the prefabs its guide and
// the showcase pages instantiate); none (logged) when the bundle is missing or is no HUD.
engine::Ref<HudOverlayPanel> BuildHudPanel(engine::GameObject& parent);

// The main prefab of a window bundle of the package data folder; none (logged) when it is missing.
std::shared_ptr<engine::Prefab> LoadBundledPrefab(std::string_view name);
