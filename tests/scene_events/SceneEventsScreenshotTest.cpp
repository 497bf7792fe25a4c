// The demo world's moves, and screenshots of the demo world's own cues, an attack that throws a
// projectile and the hero's hits with their damage numbers, written into the build folder (a look for
// people; the checks are on what is drawn). Apart from the threaded suites: the software rasteriser's
// threads are not instrumented.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/loading/FrameSheets.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/ui/UILabel.h"
#include "scene/EntityActions.h"
#include "scene/FloatingText.h"
#include "tests/scene/SceneWorldFixture.h"

namespace scenetest {
namespace {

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
    // Every figure shows a frame of its own body sheet once the sheets have come from the content server.
    ASSERT_TRUE(RunUntil([&] {
        for (uint32_t id : {1u, 2u, 3u, 10u, 11u, 20u}) {
            ActorObject* actor = Actor(id);
            tk2dBaseSprite* body = actor ? actor->Parts[1].get() : nullptr;
            if (!body || !body->Collection() || !body->CurrentSprite()) return false;
        }
        return true;
    }, 300));
    // The throw's sheets are fetched before it starts, so that its ten steps show them.
    std::vector<std::shared_ptr<FrameSheetHandle>> effectSheets;
    for (int part = 1; part <= 3; ++part) {
        effectSheets.push_back(WorldState::SheetCache->GetOrCreate(FrameAction::SheetName(401, part), false));
    }
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(effectSheets.begin(), effectSheets.end(), [](const auto& h) {
            return h && h->StepCount == 4 && SheetCollections::For(h->Sheet) != nullptr;
        });
    }, 300));
    // The peer's cues: Brina (3) throws a bolt at the Wolf (10) at 5.5 s, the hero hits the Wolf and the
    // Boar (11) at 6.5 s. The session's timers (the pending hits' scan among them) run with the frames.
    const auto frameTimers = [&] { timers.Advance(33); };
    std::shared_ptr<ProjectileToTargetAction> throwing;
    ASSERT_TRUE(RunUntil([&] {
        if (!WorldState::ActionQueue) return false;
        for (const auto& a : WorldState::ActionQueue->Actions) {
            if (auto p = std::dynamic_pointer_cast<ProjectileToTargetAction>(a); p && p->Flight->Running) throwing = p;
        }
        return throwing != nullptr && throwing->Flight->StepsDone >= 4;
    }, 12000, frameTimers));
    EXPECT_EQ(throwing->Request.SourceId, 3u);
    // The bolt is on screen, drawn from its flight sheet.
    tk2dBaseSprite* bolt = throwing->Flight->Display.get();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->Collection(), SheetCollections::For(effectSheets[1]->Sheet));
    EXPECT_TRUE(bolt->gameObject()->activeInHierarchy());
    EXPECT_TRUE(capture.Save("scene_projectile.png", &error)) << error;

    // Each number, once grown to full size, reads its hit. The two hits may come frames apart on a busy
    // machine, so each is read while it stands (a number lives 1.2 s of game time).
    std::map<uint32_t, std::string> grown;
    ASSERT_TRUE(RunUntil([&] {
        for (uint32_t id : {10u, 11u}) {
            ActorObject* actor = Actor(id);
            if (grown.count(id) || !actor || actor->FloatingNumbers.empty()) continue;
            engine::GameObject* number = actor->FloatingNumbers.back().get();
            if (number && std::abs(number->transform()->localScale().x - FloatingText::FullScale(1)) < 0.01f)
                grown[id] = number->GetComponent<FloatingText>()->Label()->text();
        }
        return grown.size() == 2;
    }, 12000, frameTimers));
    EXPECT_EQ(grown[10], "-12");
    EXPECT_EQ(grown[11], "-9");
    EXPECT_TRUE(capture.Save("scene_damage.png", &error)) << error;
}

}  // namespace
}  // namespace scenetest
