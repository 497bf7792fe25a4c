// The last frame of the hero's route of taps in the demo world: the hero at its goal with its name
// plate (hero_walk.png in the build folder, a look for people, not a check of pixels).
#include "tests/scene_nav/HeroWalkWorld.h"

namespace scenetest {
namespace {

TEST_F(HeroWalkWorld, ScreenshotAtTheEndOfTheRoute) {
    std::string error;
    auto gl = render::testing::OpenOffscreenDevice(&error);
    if (!gl) GTEST_SKIP() << error;
    render::SetCurrentDevice(gl.get());
    auto screen = std::make_shared<render::Texture>(
        render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
    engine::RenderSystem::SetScreenTarget(screen);
    const int hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });

    EXPECT_FALSE(WalkTaps(route).empty());
    RunUntil([&] { return false; }, 10);
    EXPECT_TRUE(render::SaveScreenshot(*gl, screen.get(), "hero_walk.png", &error)) << error;

    engine.RemoveRenderHook(hook);
    engine::RenderSystem::SetScreenTarget(nullptr);
    engine.Shutdown();
    render::SetCurrentDevice(nullptr);
}

}  // namespace
}  // namespace scenetest
