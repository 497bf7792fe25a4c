// The personal overlay's cast: the interface raises it on the scene queue and the scene plays it as
// the hero's level-up cast (sound and action), reading the keys the interface wrote.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "scene/EntityAction.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "scene/SceneEvents.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

TEST_F(ManagerTest, ThePersonalOverlaysCastPlaysAsTheHerosLevelUpCast) {
    auto world = engine::GameObject::Create("World");
    world->AddComponent<SceneController>();
    GameGlobals::WorldRoot = world;
    WorldState::Registry = std::make_shared<EntityRegistry>();
    auto heroObject = engine::GameObject::Create("Hero");
    auto hero = heroObject->AddComponent<PlayerActor>();
    hero->Id = 77;
    hero->IsHero = 1;
    hero->Kind = DisplayPixesObject::HeroKind;
    WorldState::Registry->Add(hero.get());
    WorldState::Hero = hero.get();
    std::vector<int32_t> sounds;
    scene_events::Seams().PlaySound = [&](int32_t id, float) { sounds.push_back(id); };

    Queue(0x8008, Value::Int32(77));
    Frames(3);
    EXPECT_EQ(sounds, (std::vector<int32_t>{10215}));
    ASSERT_NE(WorldState::ActionQueue, nullptr);
    EXPECT_EQ(WorldState::ActionQueue->Actions.size(), 1u);

    scene_events::Seams() = {};
    WorldState::Hero = nullptr;
    WorldState::Registry.reset();
    WorldState::ActionQueue.reset();
    GameGlobals::WorldRoot = nullptr;
}

}  // namespace
}  // namespace uitest
