#pragma once
// The hero in the local peer's demo world, walked along a route of taps.
#include "tests/scene/SceneWorldFixture.h"

#include <utility>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/ui/UIFont.h"
#include "scene/HeroMapController.h"
#include "scene/PlayerActor.h"

namespace scenetest {

class HeroWalkWorld : public SceneWorld {
protected:
    HeroWalkWorld() {
        // Name plates need a font; the scene's prefabs take it when they are instantiated.
        GameGlobals::Font1 = UIFont::CreateDefault(32);
    }
    ~HeroWalkWorld() override { GameGlobals::Font1.reset(); }

    // Enters the world and taps each cell in turn, each tap once the walk before it has ended. Gives the
    // cells of the steps the hero started, in order.
    std::vector<std::pair<int32_t, int32_t>> WalkTaps(const std::vector<std::pair<int32_t, int32_t>>& taps) {
        std::vector<std::pair<int32_t, int32_t>> steps;
        Enter();
        EXPECT_TRUE(RunUntil([&] { return WorldState::MapBlocked != nullptr; }));
        hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
        EXPECT_NE(hero, nullptr) << "the hero is the player's own actor";
        if (!hero) return steps;
        engine::Ref<HeroMapController> controller =
            engine::GameObject::Create("HeroControl")->AddComponent<HeroMapController>();
        int32_t lastX = -1;
        int32_t lastY = -1;
        const auto watch = [&] {
            if (hero->IsStepping() && (hero->StepTargetX != lastX || hero->StepTargetY != lastY)) {
                lastX = hero->StepTargetX;
                lastY = hero->StepTargetY;
                steps.emplace_back(lastX, lastY);
            }
        };
        for (const auto& [x, y] : taps) {
            controller->TouchWalk(x * 48 + 20 - WorldState::OriginX, y * 32 + 10 - WorldState::OriginY);
            watch();
            controller->TouchEnd();
            EXPECT_TRUE(RunUntil([&] { return !hero->Moving && !hero->IsStepping(); }, 600, watch)) << x << "," << y;
            const int dx = hero->CellX - x;
            const int dy = hero->CellY - y;
            EXPECT_LE(dx * dx + dy * dy, 2) << "at the tap or beside it";
        }
        return steps;
    }

    PlayerActor* hero = nullptr;
    const std::vector<std::pair<int32_t, int32_t>> route{{14, 9}, {14, 12}, {9, 12}};
};

}  // namespace scenetest
