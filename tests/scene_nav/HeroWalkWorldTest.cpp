// The hero in the local peer's demo world walks a route of taps: each step reaches the peer as a
// 0x34C5 with the step's cell, in the order the hero took them, and the last frame shows the hero at
// its goal with its name plate (a PNG in the build folder, a look for people).
#include "tests/scene/SceneWorldFixture.h"

#include <utility>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "scene/HeroMapController.h"
#include "scene/PlayerActor.h"

namespace scenetest {
namespace {

using HeroWalkWorld = SceneWorld;

TEST_F(HeroWalkWorld, WalksARouteOfTapsAndThePeerRecordsEachStep) {
    std::string error;
    auto gl = render::testing::OpenOffscreenDevice(&error);
    std::shared_ptr<render::Texture> screen;
    int hook = -1;
    if (gl) {
        render::SetCurrentDevice(gl.get());
        screen = std::make_shared<render::Texture>(
            render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
        engine::RenderSystem::SetScreenTarget(screen);
        hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
    }

    // Name plates need a font; the scene's prefabs take it when they are instantiated.
    GameGlobals::Font1 = UIFont::CreateDefault(32);
    Enter();
    ASSERT_TRUE(RunUntil([&] { return WorldState::MapBlocked != nullptr; }));
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr) << "the hero is the player's own actor";
    engine::Ref<HeroMapController> controller = engine::GameObject::Create("HeroControl")->AddComponent<HeroMapController>();

    // Each step the hero starts, in order (its target cell as the step begins).
    std::vector<std::pair<int32_t, int32_t>> steps;
    int32_t lastTargetX = -1;
    int32_t lastTargetY = -1;
    const auto watch = [&] {
        if (hero->IsStepping() && (hero->StepTargetX != lastTargetX || hero->StepTargetY != lastTargetY)) {
            lastTargetX = hero->StepTargetX;
            lastTargetY = hero->StepTargetY;
            steps.emplace_back(lastTargetX, lastTargetY);
        }
    };
    const std::vector<std::pair<int32_t, int32_t>> taps{{14, 9}, {14, 12}, {9, 12}};
    for (const auto& [x, y] : taps) {
        controller->TouchWalk(x * 48 + 20 - WorldState::OriginX, y * 32 + 10 - WorldState::OriginY);
        watch();
        controller->TouchEnd();
        ASSERT_TRUE(RunUntil([&] { return !hero->Moving && !hero->IsStepping(); }, 600, watch)) << x << "," << y;
        const int dx = hero->CellX - x;
        const int dy = hero->CellY - y;
        EXPECT_LE(dx * dx + dy * dy, 2) << "at the tap or beside it";
    }
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(server.WaitForRequests(0x34C5, steps.size()));
    std::vector<std::pair<int64_t, int64_t>> recorded;
    for (const auto& request : server.Requests()) {
        if (request.opcode != 0x34C5) continue;
        recorded.emplace_back(request.Field("cellX")->number, request.Field("cellY")->number);
    }
    ASSERT_EQ(recorded.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(recorded[i].first, steps[i].first) << "step " << i;
        EXPECT_EQ(recorded[i].second, steps[i].second) << "step " << i;
    }
    ASSERT_TRUE(hero->NameLabel);
    EXPECT_NE(hero->NameLabel->text().find("Hero"), std::string::npos);

    if (gl) {
        RunUntil([&] { return false; }, 10);
        EXPECT_TRUE(render::SaveScreenshot(*gl, screen.get(), "hero_walk.png", &error)) << error;
        engine.RemoveRenderHook(hook);
        engine::RenderSystem::SetScreenTarget(nullptr);
        engine.Shutdown();
        render::SetCurrentDevice(nullptr);
    }
    GameGlobals::Font1.reset();
}

}  // namespace
}  // namespace scenetest
