#pragma once
// The map scene's shared fields, each with its value at load: the scene controller's, the effect
// drivers', the dead-monster effect's sheet and the hero's held direction. Each class names its fields
// as statics of its own, bound to this record; SceneController::ResetShared() gives the whole record its
// initialisers again, so a field added here is reset with the others. A shared static declared in one
// of those classes instead would be missed. Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

class EffectObjectDriver;
class FrameSheetHandle;
namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

struct SceneSharedFields {
    // ---- SceneController
    // 1 / screen height in pixels, set at start; the world root is scaled by it and interface points
    // are divided by it.
    float UiScale = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> EffectPool;
    engine::Ref<engine::Transform> PoolRoot;
    std::shared_ptr<engine::Prefab> EffectPrefab;
    engine::Ref<engine::GameObject> StatusEffectObject;
    int32_t StatusEffectOwner = 0;
    std::string StatusEffectName;
    // When the player first entered a map in this session (wall clock).
    std::chrono::system_clock::time_point EnterTime{};
    // ---- EffectObjectDriver::All: every driver that has started
    std::vector<engine::Ref<EffectObjectDriver>> EffectDrivers;
    // ---- ActorFrameEffect::SharedSheet: the shared handle of the effect sheet, made by the first effect
    std::shared_ptr<FrameSheetHandle> DeadEffectSheet;
    // ---- PlayerActor::DirectionHeld: set while a direction control is held (the task panel's flag
    // until the panel exists)
    bool DirectionHeld = false;

    bool operator==(const SceneSharedFields&) const = default;
};

// The one record (a reference to its member is constant-initialised: the classes' names for its fields
// are good before any start-up code runs).
inline SceneSharedFields SceneShared{};
