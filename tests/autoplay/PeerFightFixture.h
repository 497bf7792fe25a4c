#pragma once
// Automatic play against the local peer: a live session connected to it, a scripted map (an open grid,
// monsters and ground items in the session's map objects and the scene's registry), the hero, and the
// automatic play component run over frames. The interval timer follows the engine's clock, so frames
// of a known length give a known pacing; the requests are counted where the peer received them.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/IntervalTimer.h"
#include "core/map/CellGrid.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "protocol/GameSession.h"
#include "tests/autoplay/SessionItems.h"
#include "protocol/PacketBuffer.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "core/loading/FrameSheets.h"
#include "scene/PlayerActor.h"
#include "scene/SceneEvents.h"
#include "scene/ScenePrefabs.h"
#include "tasks/FunctionMenuBar.h"
#include "tasks/TaskManager.h"
#include "tests/support/engine/EngineFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/autoplay/AutoPlayPanel.h"

namespace autoplaytest {

inline int64_t EngineTicks() { return static_cast<int64_t>(engine::Time::realtimeSinceStartup() * 1.0e7); }

class PeerFightTest : public engine::testing::EngineTest {
protected:
    static constexpr double Frame = 0.05;  // seconds

    PeerFightTest() {
        savedTicks = IntervalTimer::NowTicks;
        IntervalTimer::NowTicks = &EngineTicks;
        scene_prefabs::Register();
        WorldState::SheetCache = std::make_shared<FrameSheetCache>();
        WorldState::Registry = std::make_shared<EntityRegistry>();
        auto grid = std::make_shared<CellGrid<bool>>(60, 60, false);
        WorldState::MapBlocked = grid;
        WorldState::MapWidth = WorldState::MapHeight = 60;
        WorldState::MapOutsideValue = 1000;

        peer = std::make_unique<devserver::DevServer>(devserver::DevServer::Options::Quiet("{}"));
        EXPECT_NE(peer->Start(), 0);
        live = std::make_shared<GameSession>();
        live->Player.Set(std::make_shared<InterPlayer>());
        live->SetPacketTap([this](const PacketBuffer& packet) {
            PacketBuffer copy = packet;
            copy.SetPosition(0);
            if (packet.Bytes().size() < 2) return;
            const int32_t opcode = copy.ReadUInt16();
            std::lock_guard lock(mutex);
            sentAt.emplace_back(opcode, engine::Time::realtimeSinceStartup());
        });
        GameGlobals::Session.Set(live);
        map = std::make_shared<InterMapInfo>();
        map->MapName = "Green Valley";
        live->MapInfo.Set(map);
        live->Connect("127.0.0.1", peer->Port());
        // A request sent before the session's side is open is dropped: probe until one arrives.
        for (int i = 0; i < 400 && peer->CountRequests(0x3330) == 0; ++i) {
            live->SendListQuery();
            peer->WaitForRequests(0x3330, 1, 10);
        }
        EXPECT_GE(peer->CountRequests(0x3330), 1u);
        Player()->Id = HeroId;
        SetPool(100, 100, 100, 100);

        engine::Ref<engine::GameObject> heroObject = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::HeroPath));
        hero = heroObject->GetComponent<PlayerActor>();
        hero->Kind = DisplayPixesObject::HeroKind;
        hero->IsHero = 1;
        hero->MovementEnabled = true;
        hero->Id = HeroId;
        hero->AttachRegistry(WorldState::Registry);
        hero->Prepare();
        hero->SetCell(10, 10);
        WorldState::Registry->Add(hero.get());
        WorldState::Hero = hero;

        panel = engine::GameObject::Create("AutoPlay")->AddComponent<AutoPlayPanel>();
        Step(Frame);  // the panel starts: stored settings and the default rules
    }
    ~PeerFightTest() override {
        live->Disconnect();
        GameGlobals::Session.Set(nullptr);
        peer->Stop();
        IntervalTimer::NowTicks = savedTicks;
        scene_events::Seams().StartAutoItemUse = nullptr;
        WorldState::Reset();
        TaskManager::PickupActive = false;
    }

    static constexpr uint32_t HeroId = 1;

    std::shared_ptr<InterPlayer> Player() { return live->GetPlayer(); }
    void SetPool(int32_t hp, int32_t hpMax, int32_t mp, int32_t mpMax) {
        Player()->BarACurrent = hp;
        Player()->BarAMax = hpMax;
        Player()->BarBCurrent = mp;
        Player()->BarBMax = mpMax;
    }
    // A map object, and for a monster or another player its actor in the registry.
    std::shared_ptr<InterCharacter> AddObject(uint32_t id, int32_t kind, int32_t x, int32_t y, int32_t goodsId = 0,
                                              int32_t owner = 0) {
        auto record = std::make_shared<InterCharacter>();
        record->Id = id;
        record->Kind = kind;
        record->Name = "object" + std::to_string(id);
        record->CellX = x;
        record->CellY = y;
        record->Value17 = owner;
        record->Value18 = goodsId;
        {
            std::lock_guard lock(map->Monitor());
            map->CharactersByKey.Set(std::to_string(id), record);
        }
        if (kind != 503) {
            engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::ActorPath));
            engine::Ref<ActorObject> actor = object->GetComponent<ActorObject>();
            actor->Kind = kind;
            actor->Id = id;
            actor->AttachRegistry(WorldState::Registry);
            actor->Prepare();
            actor->SetCell(x, y);
            WorldState::Registry->Add(actor.get());
            actors.push_back(actor);
        }
        return record;
    }
    void RemoveObject(uint32_t id) {
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Remove(std::to_string(id));
    }
    void AddGoods(int32_t id, int32_t type, const std::string& name) { autoplay_test::PutGoods(*live, id, type, name); }
    void AddItem(int32_t position, int32_t goodsId) { autoplay_test::PutBagItem(*live, position, goodsId); }
    // The engine times at which the session sent requests of the opcode.
    std::vector<double> SentTimes(int32_t opcode) {
        std::lock_guard lock(mutex);
        std::vector<double> out;
        for (auto& [op, at] : sentAt)
            if (op == opcode) out.push_back(at);
        return out;
    }
    // Waits until the peer holds as many requests of the opcode as the session sent.
    size_t AtPeer(int32_t opcode) {
        const size_t sent = SentTimes(opcode).size();
        peer->WaitForRequests(static_cast<uint16_t>(opcode), sent);
        return peer->CountRequests(static_cast<uint16_t>(opcode));
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / Frame + 0.5), Frame); }
    void OnlyRule(int index) {
        panel->Rules.assign(AutoPlayPanel::RuleCount, 0);
        panel->Rules[static_cast<size_t>(index)] = 1;
    }

    IntervalTimer::Clock savedTicks = nullptr;
    std::unique_ptr<devserver::DevServer> peer;
    std::shared_ptr<GameSession> live;
    std::shared_ptr<InterMapInfo> map;
    engine::Ref<PlayerActor> hero;
    std::vector<engine::Ref<ActorObject>> actors;
    engine::Ref<AutoPlayPanel> panel;
    std::mutex mutex;
    std::vector<std::pair<int32_t, double>> sentAt;
};

}  // namespace autoplaytest
