#pragma once
// A running entity action (an effect, a frame animation) bound to actors, and the scene's list of
// them. The action kinds build on these; until they exist the factory makes none.
#include <memory>
#include <vector>

#include "scene/EffectRequest.h"

class ActorObject;

class EntityAction {
public:
    virtual ~EntityAction() = default;
    virtual bool IsRunning() const { return false; }
    virtual void Tick() {}
    // Moves with the actor it is attached to.
    virtual void Follow(ActorObject&) {}
    virtual void Release() {}
};

// The scene's running entity actions (WorldState::ActionQueue).
class EntityActionQueue {
public:
    std::vector<std::shared_ptr<EntityAction>> Actions;

    void Add(std::shared_ptr<EntityAction> action) {
        if (action) Actions.push_back(std::move(action));
    }
    // Releases and drops every action: the list would otherwise grow for the whole run.
    void ReleaseAll() {
        std::vector<std::shared_ptr<EntityAction>> actions;
        actions.swap(Actions);
        for (const auto& action : actions) action->Release();
    }
};

class EntityActionFactory {
public:
    EntityActionFactory() = delete;
    // The action of an attack's or a cast's effect request; none for every request so far.
    static std::shared_ptr<EntityAction> Create(const EffectRequest&) { return nullptr; }
};
