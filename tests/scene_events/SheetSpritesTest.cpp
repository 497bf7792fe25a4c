// The area marker, the looping sheet sprite, the dead monster's frame effect and the step counter.
#include <gtest/gtest.h>

#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "scene/MapTextureUnits.h"
#include "scene/SheetSprites.h"
#include "tests/scene/SceneFixture.h"

namespace sceneevents {
namespace {

using SpritesTest = scenetest::SceneTest;

// Exercises the step counter, the end of a texture action, the frame effect's scale and the area
// marker by calling each directly and reading its public fields.
TEST(ActionStepBaseTest, TheCounterIsSetOnceAndThenRaisedInWholeSteps) {
    ActionStepBase base;
    base.StepCounter(1000);
    EXPECT_EQ(base.Counter, 1000);
    base.StepCounter(1090);
    // The counter does not take the given time: 1090 is past 1000, so it is raised from its own
    // value and lands on 1120.
    EXPECT_EQ(base.Counter, 1120);
    base.StepCounter(1100);
    // 1100 is still below 1120, so the counter stays; it does not move back to a smaller time.
    EXPECT_EQ(base.Counter, 1120);
}

TEST_F(SpritesTest, ApplyTextureWithoutAComponentStillEndsTheAction) {
    ActionStepBase base;
    base.Busy = true;
    int called = 0;
    base.Callback = [&] { ++called; };
    base.ApplyTexture(nullptr);
    EXPECT_FALSE(base.Busy);
    EXPECT_EQ(called, 1);
}

TEST(ActorFrameEffectTest, TheScaleFollowsTheBodySheetAndAnEmptyEffectSheetKeepsOne) {
    // The scale is not the plain ratio of the sizes: 100 over 50 gives 1.4, and equal sizes give
    // 0.8.
    EXPECT_NEAR(ActorFrameEffect::ScaleFor(100, 50), 1.4f, 1e-5);
    EXPECT_NEAR(ActorFrameEffect::ScaleFor(50, 50), 0.8f, 1e-5);
    EXPECT_EQ(ActorFrameEffect::ScaleFor(100, 0), 1.0f);
}

TEST_F(SpritesTest, AMarkersRadiusCoversTheCellsCloserThanIt) {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("Marker");
    engine::Ref<AreaMarker> marker = root->AddComponent<AreaMarker>();
    marker->CellPrefab = std::make_shared<engine::Prefab>("Cell", [] {
        engine::Ref<engine::GameObject> cell = engine::GameObject::Create("Cell");
        cell->AddComponent<MapUni2D>();
        return cell;
    });
    marker->Sheet = AddSheet("marks", {1})->Sheet;
    marker->Show(1, 5, 5);
    EXPECT_EQ(marker->CellSprites.size(), 1u);
    EXPECT_TRUE(marker->CellSprites.count(AreaMarker::CellKey(5, 5)));
    marker->Show(2, 5, 5);
    EXPECT_EQ(marker->CellSprites.size(), 5u);
    // Radius 2 takes the centre and its four direct neighbours. The diagonal (4, 4) is one step
    // away on both axes, two in all, and so is not closer than 2.
    for (auto [x, y] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) {
        EXPECT_TRUE(marker->CellSprites.count(AreaMarker::CellKey(x, y))) << x << "," << y;
    }
    EXPECT_EQ(marker->Frame, 2);
}

}  // namespace
}  // namespace sceneevents
