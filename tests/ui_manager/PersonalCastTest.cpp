// The personal overlay's cast: the interface raises it on the scene queue and the scene plays it as
// the hero's level-up cast (sound and action), reading the keys the interface wrote.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameGlobals.h"
#include "core/SoundCues.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "scene/EntityAction.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "scene/SceneEvents.h"
#include "platform/engine/MessageTable.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

// Stands in for the game screen's scene sound player: the ids it was asked to play.
class HeardSounds : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("Play", &HeardSounds::Play);
    }
    void Play(int id) { ids.push_back(id); }
    std::vector<int32_t> ids;
};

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
    auto speaker = engine::GameObject::Create("ScenePlayer")->AddComponent<HeardSounds>();
    sound_cues::Register(sound_cues::ScenePlayer, engine::Ref<engine::GameObject>(speaker->gameObject()));

    Queue(0x8008, Value::Int32(77));
    Frames(3);
    EXPECT_EQ(speaker->ids, (std::vector<int32_t>{10215})) << "the scene player plays the level-up sound";
    ASSERT_NE(WorldState::ActionQueue, nullptr);
    EXPECT_EQ(WorldState::ActionQueue->Actions.size(), 1u);

    scene_events::Seams() = {};
    sound_cues::Register(sound_cues::ScenePlayer, {});
    WorldState::Hero = nullptr;
    WorldState::Registry.reset();
    WorldState::ActionQueue.reset();
    GameGlobals::WorldRoot = nullptr;
}

}  // namespace
}  // namespace uitest
