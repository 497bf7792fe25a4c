// The last frame of the hero's route of taps in the demo world: the hero at its goal with its name
// plate (hero_walk.png in the build folder, a look for people, not a check of pixels).
#include "tests/scene_nav/HeroWalkWorld.h"

namespace scenetest {
namespace {

TEST_F(HeroWalkWorld, ScreenshotAtTheEndOfTheRoute) {
    render::testing::OffscreenCapture capture(engine);
    if (!capture.Ready()) GTEST_SKIP() << capture.Reason();
    std::string error;

    EXPECT_FALSE(WalkTaps(route).empty());
    RunUntil([&] { return false; }, 10);
    EXPECT_TRUE(capture.Save("hero_walk.png", &error)) << error;
}

}  // namespace
}  // namespace scenetest
