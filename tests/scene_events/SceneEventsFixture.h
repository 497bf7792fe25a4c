/*
 * Builds a fresh map scene for a test and feeds it messages through the scene controller's own
 * queue. The constructor prepares the session, scene, action queue and hero, and files the
 * player's record. Tests add actors and records that share an id, so that a handler can find both
 * sides of an entity. Send then queues a payload and steps one frame, so the effects of that frame
 * can be checked as soon as it returns. Much of the state touched here is static or global, which
 * is why the destructor resets it.
 */
#pragma once
// A map scene with a session, its character table, the hero and a way to queue scene envelopes.
#include <memory>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/LoadEvents.h"
#include "platform/base/Timer.h"
#include "platform/engine/PlayerPrefs.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/EntityAction.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "scene/SceneEvents.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/protocol/SessionHarness.h"

namespace sceneevents {

using Pairs = std::initializer_list<std::pair<std::string_view, Value>>;

inline Value Table(Pairs pairs) {
    auto table = std::make_shared<KeyedTable>();
    for (const auto& [key, value] : pairs) table->Set(key, value);
    return Value::Table(table);
}

class EventsTest : public scenetest::SceneTest {
protected:
    EventsTest() {
        session = std::make_shared<GameSession>(&timers, ScrambleKeys::Defaults());
        // The session goes into the global before the scene is built and stepped, so code running
        // in either can already reach it.
        GameGlobals::Session.Set(session);
        scene = scene_prefabs::BuildMapScene();
        Step();
        // Replacing the queue after the first frame gives the test an empty one, whatever that
        // frame added.
        WorldState::ActionQueue = std::make_shared<EntityActionQueue>();
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::HeroPath));
        hero = object->GetComponent<PlayerActor>();
        hero->Kind = DisplayPixesObject::HeroKind;
        hero->IsHero = 1;
        // Kind and id are set before the registry is attached and the hero added, so the registry
        // gets an actor that already has its identity.
        hero->Id = HeroId;
        hero->AttachRegistry(WorldState::Registry);
        hero->Prepare();
        hero->SetCell(10, 10);
        WorldState::Registry->Add(hero.get());
        WorldState::Hero = hero.get();
        auto player = session->GetPlayer();
        player->Id = HeroId;
        player->Kind = InterCharacter::OwnKind;
        // With a maximum of 100, a health value in a message reads directly as a percentage.
        player->BarAMax = 100;
        player->BarACurrent = 100;
        File(player);
    }
    ~EventsTest() override {
        scene_events::Seams() = {};
        SceneController::StatusEffectName.clear();
        SceneController::StatusEffectObject = nullptr;
        SceneController::StatusEffectOwner = 0;
        GameGlobals::Session.Set(nullptr);
        // Members are destroyed only after this body, so the controller pointer is still valid for
        // removing its handler.
        LoadEvents::SheetDefinitionsReady.Remove(scene.controller.get());
        SceneController::EffectPool.clear();
        engine::PlayerPrefs::DeleteAll();
    }
    std::shared_ptr<InterCharacter> Record(uint32_t id, int32_t kind, std::string name = "someone") {
        auto record = std::make_shared<InterCharacter>();
        record->Id = id;
        record->Kind = kind;
        record->Name = name;
        return record;
    }
    void File(const std::shared_ptr<InterCharacter>& record) {
        auto map = session->MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set(std::to_string(record->Id.Get()), record);
    }
    // An actor with a record in the character table.
    engine::Ref<ActorObject> Filed(int32_t kind, int32_t x = 5, int32_t y = 5, std::string name = "someone") {
        // The record below takes its id from the actor, so the table key and the actor cannot
        // disagree.
        engine::Ref<ActorObject> actor = MakeActor(kind, 1001, x, y);
        File(Record(actor->Id, kind, std::move(name)));
        return actor;
    }
    // Queues one envelope and runs a frame, which drains it.
    void Send(int32_t kind, Value data) {
        scene.controller->EnqueueMessage(std::make_shared<MessageEnvelope>(kind, std::move(data)));
        Step();
    }

    static constexpr uint32_t HeroId = 7;
    base::ManualTimerService timers;
    std::shared_ptr<GameSession> session;
    scene_prefabs::MapScene scene;
    engine::Ref<PlayerActor> hero;
};

}  // namespace sceneevents
