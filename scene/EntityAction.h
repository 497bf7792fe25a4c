#pragma once
// A running entity action (an effect, a frame animation) bound to actors, and the scene's list of
// them. The action kinds (scene/EntityActions.h) build on these.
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
    virtual void Begin() {}
};

// The scene's running entity actions (WorldState::ActionQueue).
class EntityActionQueue {
public:
    std::vector<std::shared_ptr<EntityAction>> Actions;

    // Begins the action. Finished actions leave the list here, so it holds what still runs.
    void Add(std::shared_ptr<EntityAction> action) {
        if (!action) return;
        std::erase_if(Actions, [](const std::shared_ptr<EntityAction>& a) { return !a || !a->IsRunning(); });
        Actions.push_back(action);
        action->Begin();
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
    // The action of an effect request by its kind, built and loaded or launched; none for a kind
    // without one, and for 105 and 412, whose actions live on their actor only.
    static std::shared_ptr<EntityAction> Create(EffectRequest request);
};
