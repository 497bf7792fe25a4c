#pragma once
// The map scene's objects as their own types, found through the world state; null when absent.
#include <cstdint>

#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "scene/PlayerActor.h"

inline DisplayPixesObject* FindEntity(uint32_t id) {
    return id && WorldState::Registry ? WorldState::Registry->FindById(id) : nullptr;
}
inline ActorObject* FindActor(uint32_t id) { return dynamic_cast<ActorObject*>(FindEntity(id)); }
inline PlayerActor* Hero() { return dynamic_cast<PlayerActor*>(WorldState::Hero.get()); }
