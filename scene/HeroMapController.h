#pragma once
// The scene component that places the hero on an entered map, turns touch positions on the map into
// walk orders, walks the hero to a named map's entry and stops or releases it. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class ActorObject;
class GameSession;
class InterPlayer;
class PlayerActor;

// Keeps the session and the hero together for the hero's lifetime.
class HeroBinding {
public:
    std::shared_ptr<GameSession> Session;
    engine::Ref<PlayerActor> Hero;
    void Clear() {
        Session.reset();
        Hero = nullptr;
    }
};

class HeroMapController : public engine::MonoBehaviour {
public:
    std::shared_ptr<GameSession> Session;
    engine::Ref<PlayerActor> Hero;
    std::unique_ptr<HeroBinding> Binding;
    std::string TargetMapName;
    std::string TravelNote;
    int32_t TargetX = 0;
    int32_t TargetY = 0;
    int32_t TargetFlag = 0;
    int32_t TargetCharacterId = 0;

    // Puts the hero on cell (x, y) of the entered map with the player record's riding pose and bonus.
    void PlaceHero(int32_t x, int32_t y);
    // The player record's riding pose (0 on foot, 1 riding, 2 riding with the second pose) and, for
    // profession 100, the session's speed bonus.
    static void ApplyRecordPose(ActorObject& hero, const InterPlayer* player, const GameSession* session);
    // Walks to (x, y) on this map, or to the current map's link toward the named map.
    void TravelTo(const std::string& mapName, int32_t x, int32_t y, const std::string& note, int32_t flag);
    void StopTravel();
    // A touch at a screen position walks the hero to the cell under it.
    void TouchWalk(int32_t screenX, int32_t screenY);
    void TouchEnd();
    void ReleaseHero();

    // The hero the controller drives: its own reference, else the world's.
    PlayerActor* CurrentHero() const;
};
