// The map scene in the running client against the local peer: a selected monster that leaves is no
// target once its object comes back as another arrival, the figures show their name plates, and a map
// change closes the open window and takes the map's banner down under the transition cover. The peer plays
// tools/devserver/scenarios/scene_steps.json: the map with a wolf, the Elder and Brina; at 3 s the hero's
// level changes and it casts its level-up; the wolf leaves and a fox arrives, and the map is left and
// entered again with a boar, each when the test releases it (the wolf once it is selected, the countdown
// banner before the bag opens, the map change once the bag is open), however slowly the machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/render/Camera.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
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

    // Screen pixels, from the bottom left.
    struct Box {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    engine::Camera* MapCamera() {
        engine::GameObject* camera = scene.manager->MainCamera.get();
        return camera ? camera->GetComponent<engine::Camera>().get() : nullptr;
    }
    // Where the map camera draws the actor's name plate.
    Box PlateOnScreen(const ActorObject& actor) {
        engine::Vector2 min, max;
        actor.NameLabel->LocalCorners(min, max);
        engine::Transform* t = actor.NameLabel->transform();
        const engine::Vector3 a = MapCamera()->WorldToScreenPoint(t->TransformPoint({min.x, min.y, 0}));
        const engine::Vector3 b = MapCamera()->WorldToScreenPoint(t->TransformPoint({max.x, max.y, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Where the map camera draws the top of the actor's figure and the middle of its width.
    engine::Vector2 HeadOnScreen(const ActorObject& actor) {
        tk2dBaseSprite* body = actor.Parts[1].get();
        const tk2dSpriteDefinition* frame = body ? body->CurrentSprite() : nullptr;
        if (!frame) return {-1000, -1000};
        const float k = body->scale().y / body->Collection()->pixelsPerUnit();
        const float sx = body->scale().x / body->Collection()->pixelsPerUnit();
        const engine::Vector3 local{(frame->width / 2.0f - frame->anchor.x) * sx, frame->anchor.y * k, 0};
        const engine::Vector3 at = MapCamera()->WorldToScreenPoint(body->transform()->TransformPoint(local));
        return {at.x, at.y};
    }
    // The pixels of the picture inside the box that have the colour.
    int PixelsOf(const Box& box, int32_t rgb) {
        if (!capture || !capture->Ready()) return -1;
        const auto pixels = capture->Read();
        int count = 0;
        for (int y = std::max(0, static_cast<int>(box.bottom)); y < std::min(480, static_cast<int>(box.top) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(800, static_cast<int>(box.right) + 1); ++x) {
                const auto& p = pixels[static_cast<size_t>(y * 800 + x)];
                const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
                if (near(p.r, rgb >> 16 & 0xFF) && near(p.g, rgb >> 8 & 0xFF) && near(p.b, rgb & 0xFF)) ++count;
            }
        return count;
    }
    // A person sees the plate's text in its colour just above the figure's head, over its middle.
    void ExpectPlateAbove(const ActorObject& actor, const std::string& text, int32_t rgb) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(actor.NameLabel && MapCamera());
        EXPECT_TRUE(actor.NameLabel->gameObject()->activeInHierarchy()) << "the plate is shown";
        EXPECT_EQ(actor.NameLabel->text(), text);
        const Box plate = PlateOnScreen(actor);
        const engine::Vector2 head = HeadOnScreen(actor);
        EXPECT_GE(plate.bottom, head.y - 2) << "the plate is not drawn across the figure";
        EXPECT_LE(plate.bottom, head.y + 30) << "the plate stands just above the head";
        EXPECT_NEAR((plate.left + plate.right) / 2, head.x, 12) << "over the figure's middle";
        if (capture && capture->Ready()) {
            EXPECT_GE(PixelsOf(plate, rgb), 10) << "its text is drawn in its colour";
        }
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
    // Each stands above its figure: the hurt wolf's, the Elder's (an NPC's plate is not laid out again
    // after the actor is made) and Brina's.
    ExpectPlateAbove(*wolf, "Wolf Lv.5", 0xFF9922);
    ExpectPlateAbove(*Figure(20), "Elder", ShownColour(*Figure(20)));
    ExpectPlateAbove(*Figure(3), "Brina", 0xFFFFFF);

    // A press on the wolf's body, where the map camera shows it now (the view follows the hero), selects it.
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(Figure(10), wolf) << "the wolf stays until it is released";
    const engine::Vector2 wolfHead = HeadOnScreen(*wolf);
    PressAt({wolfHead.x, wolfHead.y - 20});
    ASSERT_TRUE(RunUntil([&] { return Figure(10) && hero->SelectedTarget.get() == Figure(10); }))
        << "the wolf is the hero's target";

    // The hero's level change (at 3 s) and its level-up cast show the new level on the status panel's label.
    auto status = scene.manager->TargetActionPanelObject->GetComponent<TargetActionPanel>();
    ASSERT_TRUE(status && status->LevelLabel);
    ASSERT_TRUE(RunUntil([&] { return status->LevelLabel->text() == "Lv.13"; })) << "the level label after the level-up";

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
    // Unhurt and not selected, a monster shows no plate; the wolf's selection did not pass to the fox.
    ActorObject* fox = Figure(12);
    EXPECT_FALSE(fox->NameLabel->gameObject()->activeInHierarchy()) << "an unhurt monster hides its plate";
    EXPECT_FALSE(fox->HealthBar && fox->HealthBar->gameObject()->activeInHierarchy()) << "and its bar";

    // A press on the fox's body, where the map camera shows it, selects it: its plate shows above it.
    const engine::Vector2 foxHead = HeadOnScreen(*fox);
    PressAt({foxHead.x, foxHead.y - 20});
    ASSERT_TRUE(RunUntil([&] { return Figure(12) == fox && hero->SelectedTarget.get() == fox; })) << "the fox is the target";
    Frames(5);
    ExpectPlateAbove(*fox, "Fox Lv.3", 0xFF9922);
    Screenshot("scene_fox_selected");

    // The map's countdown banner is up and the bag is open when the map changes: leaving the map takes
    // the banner down and closes the bag, and the transition cover shows from the leave until two seconds
    // after the new map is ready.
    ASSERT_TRUE(game.Release("map_banner"));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(window_ids::ScrollingBanner); })) << "the countdown banner";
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
    EXPECT_FALSE(scene.manager->WindowExists(window_ids::ScrollingBanner)) << "and took the old map's banner down";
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
