// Screenshots of the demo world, apart from the threaded suites: the software rasteriser's own threads
// are not instrumented, so the thread sanitizer cannot judge them.
#include <gtest/gtest.h>

#include "tests/scene/SceneWorldFixture.h"

namespace scenetest {
namespace {

// Writes the demo world's frame at entry and after a few steps as PNGs into the build folder (a look
// for people, not a check of pixels).
TEST_F(SceneWorld, ScreenshotsAtEntryAndAfterAFewSteps) {
    render::testing::OffscreenCapture capture(engine);
    if (!capture.Ready()) GTEST_SKIP() << capture.Reason();
    std::string error;

    Enter();
    ASSERT_TRUE(RunUntil([&] { return scene.view->TilesPlaced > 0 && scene.view->LoadState == 2; }));
    // The figures' sheets come from the content server.
    RunUntil([&] { return false; }, 30);
    EXPECT_TRUE(capture.Save("scene_entry.png", &error)) << error;

    ActorObject* hero = dynamic_cast<ActorObject*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    hero->QueueStep(2, 11, 8);
    Actor(2)->QueueStep(6, 12, 8);
    Actor(10)->QueueStep(6, 14, 11);
    Actor(3)->QueueStep(2, 8, 10);
    RunUntil([&] { return hero->CellX == 11 && !hero->IsStepping(); }, 120);
    RunUntil([&] { return false; }, 10);
    // Aldo left his start cell: by the queued step, or already by the peer's own timed moves on a slow run.
    EXPECT_FALSE(Actor(2)->CellX == 13 && Actor(2)->CellY == 8);
    EXPECT_TRUE(capture.Save("scene_steps.png", &error)) << error;
}

}  // namespace
}  // namespace scenetest
