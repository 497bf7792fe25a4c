#pragma once
// Actors for the scene's benchmarks: `count` of them on a 25-column block of cells, each walking one
// cell right and back for ever.
#include <cstdint>
#include <vector>

#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "scene/ActorObject.h"
#include "scene/ScenePrefabs.h"

namespace scenetest {

// Needs the scene prefabs registered and WorldState::Registry set.
inline std::vector<engine::Ref<ActorObject>> PlaceWalkingActors(int count, engine::Transform* parent) {
    std::vector<engine::Ref<ActorObject>> actors;
    auto prefab = scene_prefabs::Load(scene_prefabs::ActorPath);
    for (int i = 0; i < count; ++i) {
        auto actor = engine::Object::Instantiate(*prefab, parent)->GetComponent<ActorObject>();
        actor->Kind = 501;
        actor->Id = static_cast<uint32_t>(i + 1);
        actor->AttachRegistry(WorldState::Registry);
        actor->SetStatus(0, 1001);
        actor->Prepare();
        actor->SetCell(i % 25, i / 25);
        WorldState::Registry->Add(actor.get());
        actors.push_back(actor);
    }
    return actors;
}

// One tick at time `now` (ms): an idle actor starts its next step, a due step moves it.
inline void StepWalkingActors(const std::vector<engine::Ref<ActorObject>>& actors, int32_t now) {
    for (size_t i = 0; i < actors.size(); ++i) {
        ActorObject& actor = *actors[i];
        if (!actor.IsStepping() && actor.ActionState == ActorObject::Idle) {
            const int32_t home = static_cast<int32_t>(i % 25);
            actor.QueueStep(actor.CellX == home ? 2 : 6, actor.CellX == home ? home + 1 : home, actor.CellY);
        }
        if (actor.StepIfDue(now)) actor.UpdatePosition();
    }
}

}  // namespace scenetest
