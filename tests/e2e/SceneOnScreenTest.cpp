// The map scene in the running client against the local peer: a selected monster that leaves is no
// target once its object comes back as another arrival, the figures show their name plates, and a map
// change closes the open window under the transition cover. The peer plays
// tools/devserver/scenarios/scene_steps.json: the map with a wolf, the Elder and Brina; at 3 s the hero's
// level changes and it casts its level-up; the wolf leaves and a fox arrives, and the map is left and
// entered again with a boar, each when the test releases it (the wolf once it is selected, the map change
// once the bag is open), however slowly the machine runs.
#include <gtest/gtest.h>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/ui/UILabel.h"
#include "scene/PlayerActor.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"
#include "windows/hud/TargetActionPanel.h"
#include "windows/pops/DelayedPrefabPopup.h"

namespace {

class SceneOnScreenTest : public e2e::SceneOnPeer {
protected:
    SceneOnScreenTest()
        : SceneOnPeer({.scenario = devserver::Scenario::FromFile(SCENE_STEPS_SCENARIO), .touch = {.heldFrames = 2}}) {}

    static ActorObject* Figure(uint32_t id) {
        return WorldState::Registry ? dynamic_cast<ActorObject*>(WorldState::Registry->FindById(id)) : nullptr;
    }
    static int32_t ShownColour(const ActorObject& actor) {
        const engine::Color c = actor.NameLabel->color();
        auto byte = [](float v) { return static_cast<int32_t>(v * 255 + 0.5f); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
};

TEST_F(SceneOnScreenTest, TargetsPlatesAndAMapChangeOnTheScreen) {
    EnterTheMap({.statusFirst = true, .boardShows = true});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return Figure(10) && Figure(20) && Figure(3); })) << "the map's figures";
    Frames(20);
    Screenshot("scene_plates");

    // The plates: the monster orange with its level, the Elder's plate colour green, Brina white.
    ActorObject* wolf = Figure(10);
    EXPECT_EQ(wolf->NameLabel->text(), "Wolf Lv.5");
    EXPECT_EQ(ShownColour(*wolf), 0xFF9922);
    EXPECT_EQ(Figure(20)->NameColour, 0x00FF00);
    EXPECT_EQ(Figure(3)->NameLabel->text(), "Brina");
    EXPECT_EQ(ShownColour(*Figure(3)), 0xFFFFFF);

    // A press on the wolf, where the scene shows it now, selects it.
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(Figure(10), wolf) << "the wolf stays until it is released";
    const float x = static_cast<float>(wolf->PixelX + 24 - WorldState::OriginX);
    const float y = static_cast<float>(480 + WorldState::OriginY - wolf->PixelY + 4);
    PressAt({x, y});
    ASSERT_TRUE(RunUntil([&] { return Figure(10) && hero->SelectedTarget.get() == Figure(10); }))
        << "the wolf is the hero's target";

    // The hero's level change (at 3 s) and its level-up cast show the new level on the status panel's label.
    auto status = scene.manager->TargetActionPanelObject->GetComponent<TargetActionPanel>();
    ASSERT_TRUE(status && status->LevelLabel);
    ASSERT_TRUE(RunUntil([&] { return status->LevelLabel->text() == "13"; })) << "the level label after the level-up";

    // The wolf leaves and the fox arrives on its object: the hero has no target.
    engine::GameObject* wolfObject = wolf->gameObject();
    ASSERT_EQ(hero->SelectedTarget.get(), Figure(10)) << "still the target when it leaves";
    ASSERT_TRUE(game.Release("wolf_leaves"));
    ASSERT_TRUE(RunUntil([] { return !Figure(10) && Figure(12); })) << "the wolf left and the fox came";
    EXPECT_EQ(Figure(12)->gameObject(), wolfObject) << "the pooled object lives on as the fox";
    EXPECT_EQ(hero->SelectedTarget.get(), nullptr);
    EXPECT_EQ(Figure(12)->NameLabel->text(), "Fox Lv.3");
    Frames(10);
    Screenshot("scene_fox_arrived");

    // The bag is open when the map changes: leaving the map closes it, and the transition cover shows
    // from the leave until two seconds after the new map is ready.
    auto* cover = dynamic_cast<DelayedPrefabPopup*>(scene.manager->DelayedPopup.get());
    ASSERT_NE(cover, nullptr);
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0400, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(4); })) << "the bag window";
    ASSERT_FALSE(Figure(11)) << "opened before the map change";
    EXPECT_FALSE(cover->Started);
    ASSERT_TRUE(game.Release("map_change"));
    ASSERT_TRUE(RunUntil([&] { return cover->Started; })) << "leaving the map puts the cover up";
    EXPECT_TRUE(cover->Overlay) << "the cover's overlay";
    EXPECT_TRUE(WorldState::MapTransition);
    ASSERT_TRUE(RunUntil([] { return Figure(11) != nullptr; })) << "the new map with the boar";
    EXPECT_FALSE(scene.manager->WindowExists(4)) << "the map change closed the bag";
    EXPECT_EQ(scene.manager->CurrentWindowId, 0);
    Frames(3);
    EXPECT_TRUE(cover->Started) << "still covered just after the new map came";
    Screenshot("scene_map_change_covered");
    ASSERT_TRUE(RunUntil([&] { return !cover->Started; })) << "the cover comes down after the new map is ready";
    EXPECT_FALSE(cover->Overlay);
    EXPECT_FALSE(WorldState::MapTransition);
    Frames(20);
    Screenshot("scene_map_changed");
}

}  // namespace
