// Screenshots of the demo world, apart from the threaded suites: the software rasteriser's own threads
// are not instrumented, so the thread sanitizer cannot judge them.
#include <gtest/gtest.h>

#include "tests/scene/SceneWorldFixture.h"

namespace scenetest {
namespace {

// Writes the demo world's frame at entry and after a few steps as PNGs into the build folder (a look
// for people, not a check of pixels).
TEST_F(SceneWorld, ScreenshotsAtEntryAndAfterAFewSteps) {
    std::string error;
    auto gl = render::testing::OpenOffscreenDevice(&error);
    if (!gl) GTEST_SKIP() << error;
    render::SetCurrentDevice(gl.get());
    auto screen = std::make_shared<render::Texture>(
        render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
    engine::RenderSystem::SetScreenTarget(screen);
    const int hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });

    Enter();
    ASSERT_TRUE(RunUntil([&] { return scene.view->TilesPlaced > 0 && scene.view->LoadState == 2; }));
    // The figures' sheets come from the content server.
    RunUntil([&] { return false; }, 30);
    EXPECT_TRUE(render::SaveScreenshot(*gl, screen.get(), "scene_entry.png", &error)) << error;

    ActorObject* hero = dynamic_cast<ActorObject*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    hero->QueueStep(2, 11, 8);
    Actor(2)->QueueStep(6, 12, 8);
    Actor(10)->QueueStep(6, 14, 11);
    Actor(3)->QueueStep(2, 8, 10);
    RunUntil([&] { return hero->CellX == 11 && !hero->IsStepping(); }, 120);
    RunUntil([&] { return false; }, 10);
    EXPECT_EQ(Actor(2)->CellX, 12);
    EXPECT_TRUE(render::SaveScreenshot(*gl, screen.get(), "scene_steps.png", &error)) << error;

    engine.RemoveRenderHook(hook);
    engine::RenderSystem::SetScreenTarget(nullptr);
    engine.Shutdown();
    render::SetCurrentDevice(nullptr);
}

}  // namespace
}  // namespace scenetest
