// The target marker: the hero turns to its target and asks the server (0x3220), the bar fills with a
// truncated percentage and, when full, the object worked on is reported (0x32B0); an object that
// becomes unavailable hides the bar and sends nothing; the nearest available object of a name wins,
// the first met on a tie; only a straight neighbour starts at once; the scene's arrival seam.
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "scene/SceneEvents.h"
#include "tasks/TaskManager.h"
#include "tests/target/TargetFixture.h"
#include "windows/target/TargetMarker.h"

namespace targettest {
namespace {

class TargetMarkerTest : public TargetTest {
protected:
    TargetMarkerTest() {
        object = Build("TargetMarker", nullptr);
        object->SetName(std::string(TargetMarker::ObjectName));
        marker = object->GetComponent<TargetMarker>();
        hero = MakeHero(5, 5);
    }
    engine::Ref<engine::GameObject> object;
    engine::Ref<TargetMarker> marker;
    engine::Ref<PlayerActor> hero;
};

TEST_F(TargetMarkerTest, TheSceneKeepsTheMarkerAndTheBarFillsToCompletion) {
    EXPECT_EQ(WorldState::TargetMarker.get(), marker.get());
    auto ore = MakeActor(800, DisplayPixesObject::CreatureKindB, "Ore", 6, 5);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(ore.get());
    WorldState::CollectTargetId = 800;
    WorldState::CollectName = "Ore";
    PlayerActor::ShowTargetMarker(1.0f);  // the scene's static entry reaches it by name
    ASSERT_TRUE(marker->Running);
    EXPECT_TRUE(marker->Bar->activeSelf());
    EXPECT_EQ(packets.Count(0x3220), 1);
    EXPECT_EQ(hero->Body.GetDirection(), 2);  // the ore lies to the right

    Step(0.5);
    EXPECT_EQ(marker->PercentLabel->text(), "50%");
    EXPECT_NEAR(marker->BarFill->transform()->localScale().x, 91.5f, 1e-3);
    Step(0.499);
    EXPECT_EQ(marker->PercentLabel->text(), "99%");  // truncated, never rounded up
    Step(0.1);
    EXPECT_EQ(marker->PercentLabel->text(), "100%");
    Step(0.02);
    EXPECT_FALSE(marker->Running);
    EXPECT_FALSE(marker->Bar->activeSelf());
    EXPECT_EQ(packets.Count(0x32B0), 1);
    EXPECT_TRUE(WorldState::CollectName.empty());
    EXPECT_EQ(WorldState::CollectTargetId, 0);
    EXPECT_FALSE(hero->SelectedTarget);
}

TEST_F(TargetMarkerTest, AnotherStartKeepsTheTimeSpentAgainstTheNewDuration) {
    auto ore = MakeActor(801, DisplayPixesObject::CreatureKindB, "Ore", 6, 5);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(ore.get());
    marker->ShowOnTarget(1.0f);
    Step(0.5);
    marker->ShowOnTarget(2.0f);
    Step(0.5);
    EXPECT_EQ(marker->PercentLabel->text(), "50%");
}

TEST_F(TargetMarkerTest, AnObjectThatBecomesUnavailableHidesTheBarAndSendsNothing) {
    auto ore = MakeActor(802, DisplayPixesObject::CreatureKindB, "Ore", 6, 5);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(ore.get());
    WorldState::CollectTargetId = 802;
    marker->ShowOnTarget(1.0f);
    Step(0.3);
    session_view::FindCharacter(802)->Value19 = 1;
    Step(0.3);
    EXPECT_FALSE(marker->Running);
    EXPECT_EQ(packets.Count(0x32B0), 0);
    EXPECT_TRUE(hero->SelectedTarget);  // the hero keeps its target
}

TEST_F(TargetMarkerTest, NoTargetStartsNothing) {
    EXPECT_FALSE(marker->ShowOnTarget(1.0f));
    EXPECT_FALSE(marker->Running);
    EXPECT_EQ(packets.Count(0x3220), 0);
}

TEST_F(TargetMarkerTest, TheNearestAvailableObjectOfTheNameWinsAndTheFirstOnATie) {
    AddRecord(810, "Herb", 9, 5);  // 4 away
    AddRecord(811, "Herb", 5, 8);  // 3 away, first of the tie
    AddRecord(812, "Herb", 2, 5);  // 3 away
    AddRecord(813, "Herb", 5, 6)->Value19 = 1;  // nearer, but unavailable
    AddRecord(814, "Herbs", 5, 5);
    auto best = marker->FindNearestByName("Herb");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Id.Get(), 811u);
    EXPECT_FALSE(marker->FindNearestByName(""));
    AddRecord(815, "", 0, 0);
    EXPECT_EQ(marker->FindNearestByName("")->Id.Get(), 815u);
}

TEST_F(TargetMarkerTest, AStraightNeighbourStartsAtOnceADiagonalOneIsWalkedTo) {
    LoadGrid({"..........", "..........", "..........", "..........", "..........", "..........", "..........", ".........."});
    MakeActor(820, DisplayPixesObject::CreatureKindB, "Chest", 6, 6);
    WorldState::CollectName = "Chest";
    marker->SelectFromWorldState();
    EXPECT_FALSE(marker->Running);  // about 1.41 cells away
    EXPECT_EQ(WorldState::CollectTargetId, 820);

    hero->SelectedTarget = {};
    RemoveRecord(820);
    MakeActor(821, DisplayPixesObject::CreatureKindB, "Chest", 5, 4);
    marker->SelectFromWorldState();
    EXPECT_TRUE(marker->Running);
}

TEST_F(TargetMarkerTest, TheSceneArrivalAndTheStopsGoThroughTheSeams) {
    MakeActor(830, DisplayPixesObject::CreatureKindB, "Ore", 5, 4);
    WorldState::CollectName = "Ore";
    WorldState::AutoTaskPending = true;
    ASSERT_TRUE(scene_events::Tasks().SelectTargetMarker);
    scene_events::Tasks().SelectTargetMarker();
    EXPECT_TRUE(marker->Running);
    WorldState::LinkWalkActive = true;
    ASSERT_TRUE(TaskManager::Seams.TargetMarkerShown);
    EXPECT_TRUE(TaskManager::Seams.TargetMarkerShown());
    TaskManager::Seams.HideTargetMarker();
    EXPECT_FALSE(marker->Running);
    EXPECT_FALSE(WorldState::LinkWalkActive);
}

TEST_F(TargetMarkerTest, AutomaticCollectionLooksOnceASecondAndEndsWithTheTaskRun) {
    WorldState::AutoTaskPending = true;
    WorldState::LinkWalkActive = true;
    WorldState::CollectName = "Ore";
    Step(0.5);
    MakeActor(840, DisplayPixesObject::CreatureKindB, "Ore", 5, 4);
    Step(0.6);  // a second has passed: the next frame looks
    EXPECT_FALSE(marker->Running);
    Step(0.1);
    EXPECT_TRUE(marker->Running);
    WorldState::AutoTaskPending = false;
    Step(0.01);
    EXPECT_FALSE(WorldState::LinkWalkActive);
}

}  // namespace
}  // namespace targettest
