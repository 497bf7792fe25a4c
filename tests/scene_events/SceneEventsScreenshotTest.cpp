// The demo world's moves, and screenshots of the demo world with an attack that throws a projectile and with damage numbers,
// written into the build folder (a look for people, not a check of pixels). Apart from the threaded
// suites: the software rasteriser's threads are not instrumented.
#include <gtest/gtest.h>

#include "protocol/KeyedTable.h"
#include "scene/EntityActions.h"
#include "scene/SceneEventKeys.h"
#include "tests/scene/CodeSheets.h"
#include "tests/scene/SceneWorldFixture.h"

namespace scenetest {
namespace {

Value Table(std::initializer_list<std::pair<std::string_view, Value>> pairs) {
    auto table = std::make_shared<KeyedTable>();
    for (const auto& [key, value] : pairs) table->Set(key, value);
    return Value::Table(table);
}

// The peer's moves (0x3202) reach the figures as steps: the Wolf ends at its last cell.
TEST_F(SceneWorld, TheDemoWorldsMovesWalkTheFigures) {
    Enter();
    ASSERT_TRUE(RunUntil([&] { return Actor(10) != nullptr && Actor(2) != nullptr; }, 600));
    EXPECT_TRUE(RunUntil([&] { return Actor(10)->CellX == 13 && Actor(10)->CellY == 10 && !Actor(10)->IsStepping(); },
                         6000));
    EXPECT_TRUE(RunUntil([&] { return Actor(2)->CellY == 10 && !Actor(2)->IsStepping(); }, 600));
}

TEST_F(SceneWorld, ScreenshotsOfAProjectileAndOfDamageNumbers) {
    render::testing::OffscreenCapture capture(engine);
    if (!capture.Ready()) GTEST_SKIP() << capture.Reason();
    std::string error;

    Enter();
    ASSERT_TRUE(RunUntil([&] { return scene.view->TilesPlaced > 0 && scene.view->LoadState == 2; }));
    ASSERT_TRUE(RunUntil([&] { return Actor(2) != nullptr && Actor(10) != nullptr; }, 300));
    RunUntil([&] { return false; }, 30);
    // The effect sheets of kind 401 are made in code: the content server has none.
    for (int part = 1; part <= 3; ++part) {
        AddCodeSheet(*WorldState::SheetCache, "fx401_" + std::to_string(part), std::vector<int32_t>(4, 1), 24, 16, 24, 24);
    }
    // Aldo (2) throws at the Wolf (10); the throw starts with his cast.
    const auto& k = scene_keys::Action;
    scene.controller->EnqueueMessage(std::make_shared<MessageEnvelope>(
        0x8102, Table({{k.Caster, Value::UInt32(2)}, {k.SkillId, Value::Int32(401)}, {k.Text, Value::Text("")},
                       {k.X, Value::Int32(14)}, {k.Y, Value::Int32(11)}, {k.TargetId, Value::UInt32(10)},
                       {k.Value, Value::Int32(0)}})));
    std::shared_ptr<ProjectileToTargetAction> throwing;
    ASSERT_TRUE(RunUntil([&] {
        if (!WorldState::ActionQueue) return false;
        for (const auto& a : WorldState::ActionQueue->Actions) {
            if (auto p = std::dynamic_pointer_cast<ProjectileToTargetAction>(a); p && p->Flight->Running) throwing = p;
        }
        return throwing != nullptr && throwing->Flight->StepsDone >= 4;
    }, 300));
    EXPECT_TRUE(capture.Save("scene_projectile.png", &error)) << error;

    // The hero hits the Wolf, the Wolf hits the hero.
    for (auto [target, attacker, damage] : {std::tuple{10u, 1u, -42}, std::tuple{1u, 10u, -7}, std::tuple{10u, 1u, -13}}) {
        scene.controller->EnqueueMessage(std::make_shared<MessageEnvelope>(
            0x8111, Table({{scene_keys::HitTarget, Value::UInt32(target)},
                           {scene_keys::HitAttacker, Value::Int32(static_cast<int32_t>(attacker))},
                           {scene_keys::HitDamage, Value::Int32(damage)},
                           {scene_keys::HitNewHealth, Value::Int32(50)},
                           {scene_keys::HitDamageKind, Value::Int32(0)}})));
    }
    RunUntil([&] { return false; }, 6);
    EXPECT_FALSE(Actor(10)->FloatingNumbers.empty());
    EXPECT_TRUE(capture.Save("scene_damage.png", &error)) << error;
}

}  // namespace
}  // namespace scenetest
