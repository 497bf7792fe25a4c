// The map scene's flow against the local peer's demo world.
#include <gtest/gtest.h>

#include "scene/SceneEvents.h"
#include "tests/scene/SceneWorldFixture.h"

namespace scenetest {
namespace {

namespace world = testsupport::world;

TEST_F(SceneWorld, MapLoadSendsTheEnterRequestAndTheWorldArrivesOneEntityAFrame) {
    LoadMap();
    EXPECT_EQ(scene.controller->SessionText, "Hero");
    EXPECT_TRUE(scene.controller->LoadingSweepActive);
    ASSERT_NE(scene.controller->Sheets, nullptr);

    // Scene data loaded -> 0x3001 on the queue -> the enter-game request.
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests(0x3040) == 1; }));
    EXPECT_FALSE(scene.controller->LoadingSweepActive);
    for (const auto& request : server.Requests()) {
        if (request.opcode == 0x3040) {
            EXPECT_EQ(request.Text(0), "Hero");
        }
    }

    // Entry (the hero), then the others: never more than one of them created in a frame.
    const auto others = [&] { return Entities() - (WorldState::Hero != nullptr ? 1 : 0); };
    size_t last = others();
    int framesWithTwo = 0;
    ASSERT_TRUE(RunUntil([&] { return Entities() == 7; }, 900, [&] {
        if (others() > last + 1) ++framesWithTwo;
        last = others();
    }));
    EXPECT_EQ(framesWithTwo, 0);
    ASSERT_TRUE(WorldState::SceneReady);
    ASSERT_NE(WorldState::Hero, nullptr);
    EXPECT_EQ(WorldState::Hero->Id, 1u);
    EXPECT_EQ(WorldState::Hero->CellX, 10);
    EXPECT_EQ(WorldState::MapName, "meadow");
    EXPECT_EQ(WorldState::StartPixelX, 10 * 48 + 24);

    // The first entry's follow-up requests.
    EXPECT_TRUE(server.WaitForRequests(0x3F86, 1));
    EXPECT_TRUE(server.WaitForRequests(0x3FEB, 1));
    // Each other player's name is checked with the server.
    EXPECT_TRUE(server.WaitForRequests(0x3290, 2));

    struct Case {
        uint32_t id;
        int32_t kind;
        int32_t x, y;
    };
    const Case cases[] = {{2, 501, 13, 8}, {3, 501, 7, 10}, {10, 502, 15, 11}, {11, 502, 5, 6}, {20, 500, 12, 5}};
    for (const Case& c : cases) {
        ActorObject* actor = Actor(c.id);
        ASSERT_NE(actor, nullptr) << c.id;
        EXPECT_EQ(actor->Kind, c.kind);
        EXPECT_EQ(actor->CellX, c.x);
        EXPECT_EQ(actor->transform()->parent().get(), scene.container->transform());
    }
    auto* goods = dynamic_cast<AnimatedMapObject*>(WorldState::Registry->FindById(30));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->Kind, 503);
    EXPECT_EQ(goods->PickPriority, 2);

    // The map grid arrives and the tiles follow.
    ASSERT_TRUE(RunUntil([&] { return scene.view->TilesPlaced > 0; }));
    ASSERT_NE(WorldState::MapBlocked, nullptr);
    EXPECT_EQ(WorldState::MapWidth, 60);
}

TEST_F(SceneWorld, LeavingEntitiesGoBackToTheirPoolsAndAMapChangeRebuildsTheScene) {
    Enter();
    engine::GameObject* wolf = Actor(10)->gameObject();
    server.Push(world::CharacterLeaves(10));
    ASSERT_TRUE(RunUntil([&] { return Actor(10) == nullptr; }));
    ASSERT_EQ(scene.controller->ActorPool.size(), 1u);
    EXPECT_EQ(scene.controller->ActorPool.back().get(), wolf);
    EXPECT_FALSE(wolf->activeSelf());
    EXPECT_EQ(wolf->transform()->parent().get(), scene.poolRoot->transform());

    // Comes back: the pooled object is taken again.
    world::CharacterEntry again;
    again.id = 12;
    again.kind = 502;
    again.name = "Wolf";
    again.cellX = 3;
    again.cellY = 3;
    again.looks = {3001, 0, 0, 0};
    server.Push(world::CharacterEnters(again));
    ASSERT_TRUE(RunUntil([&] { return Actor(12) != nullptr; }));
    EXPECT_EQ(Actor(12)->gameObject(), wolf);
    EXPECT_TRUE(scene.controller->ActorPool.empty());

    // A second entry: the old hero and every entity go, the scene is built again around the new hero.
    engine::Ref<engine::GameObject> oldHero(WorldState::Hero->gameObject());
    std::shared_ptr<EntityRegistry> oldRegistry = WorldState::Registry;
    int resets = 0, shows = 0;
    scene_events::Seams().ResetCornerMap = [&] { ++resets; };
    scene_events::Seams().ShowCornerMap = [&] { EXPECT_EQ(resets, 1) << "hidden before it shows again"; ++shows; };
    world::MapEntry map;
    map.name = "meadow";
    map.cellX = 20;
    map.cellY = 20;
    server.Push(world::MapEntered(map));
    ASSERT_TRUE(RunUntil([&] { return WorldState::Registry != oldRegistry && oldHero == nullptr; }));
    EXPECT_EQ(resets, 1) << "the map change resets the corner map";
    EXPECT_EQ(shows, 1) << "and the entered map shows it";
    scene_events::Seams().ResetCornerMap = nullptr;
    scene_events::Seams().ShowCornerMap = nullptr;
    EXPECT_EQ(Entities(), 1u);
    EXPECT_EQ(WorldState::Hero->CellX, 20);
    EXPECT_TRUE(WorldState::MapSwitchNotice);
    EXPECT_TRUE(scene.controller->PendingEntityIds.empty());
    EXPECT_EQ(scene.container->transform()->childCount(), 0);
    EXPECT_EQ(server.CountRequests(0x3FEB), 1u);  // only the first entry asks
}

TEST_F(SceneWorld, MapLeaveTrimsThePoolsToTheirLastFifty) {
    Enter();
    std::vector<engine::GameObject*> pooled;
    for (int i = 0; i < 80; ++i) {
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene.controller->ActorPrefab);
        object->SetActive(false);
        scene.controller->ActorPool.push_back(object);
        pooled.push_back(object.get());
    }
    server.Push(world::MapLeft());
    ASSERT_TRUE(RunUntil([&] { return scene.controller->ActorPool.size() == 50; }));
    EXPECT_EQ(scene.controller->ActorPool.front().get(), pooled[30]);
    EXPECT_EQ(scene.controller->ActorPool.back().get(), pooled[79]);
    Step();
    size_t alive = 0;
    for (const auto& object : scene.controller->ActorPool) alive += object ? 1 : 0;
    EXPECT_EQ(alive, 50u);
}

TEST_F(SceneWorld, TheWatchdogRestartsAStoppedCreationRoutine) {
    Enter();
    scene.controller->StopCoroutine(std::string(SceneController::CreateRoutineName));
    world::CharacterEntry late;
    late.id = 50;
    late.kind = 502;
    late.name = "Late";
    late.cellX = 9;
    late.cellY = 9;
    server.Push(world::CharacterEnters(late));
    ASSERT_TRUE(RunUntil([&] { return !scene.controller->PendingEntityIds.empty(); }));
    EXPECT_EQ(Actor(50), nullptr);
    // The first check after the stop still sees the beats from before it and clears them; the next one
    // finds none and restarts the routine: at most two watchdog periods and a frame.
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { return Actor(50) != nullptr; }, 200, [&] { ++frames; }));
    EXPECT_LE(frames, 2 * 3 * 30 + 2);
}

}  // namespace
}  // namespace scenetest
