#pragma once
// Registers the behaviour classes of the task panel and its windows with the layout loader. Call once
// at start, with RegisterInterfaceLayouts, before the first window or panel is built.
#include "platform/engine/Ref.h"

class TaskManager;
namespace engine {
class GameObject;
}

void RegisterTaskLayouts();

// Builds the task side panel from its bundle in the package data folder under parent; none (logged)
// when the bundle is missing or is no panel.
engine::Ref<TaskManager> BuildTaskPanel(engine::GameObject& parent);
