// The hero on small maps: walking by a tap (one 0x34C5 as each step starts), a held direction that
// repeats, run steps (0x3210), acting on a target (0x3220 and 0x3250) or walking to reach it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/DirectionUtil.h"
#include "core/map/WorldState.h"
#include "platform/engine/Random.h"
#include "scene/HeroMapController.h"
#include "scene/SceneEvents.h"
#include "tests/scene_nav/NavFixture.h"

namespace {

constexpr uint16_t MoveStart = 0x34C5;
// Despite its name, this is the request RunToward sends when a run begins; it carries the cell the
// run heads for, three cells ahead in the test below.
constexpr uint16_t MoveEnd = 0x3210;
// The first number of this request is the direction to the target, and it goes out along with the
// action.
constexpr uint16_t Facing = 0x3220;
// Fields b and c of this request hold the target's cell, x then y; kind echoes the argument given
// to ActOnTarget.
constexpr uint16_t Action = 0x3250;

// A missing field reads as -999, a value no test here expects, so the comparison fails with a
// readable number instead of the test dereferencing null.
int64_t FieldOf(const devserver::DecodedRequest& r, const char* name) {
    const devserver::DecodedField* f = r.Field(name);
    return f ? f->number : -999;
}

// Drives a hero by a clock of its own rather than by real time. gtest builds a new fixture for
// each test, so the clock starts again at 1000 every time, while the WorldState and PlayerActor
// statics are not part of it.
class Hero : public navtest::NavTest {
protected:
    // One step of the actor's tick schedule at a time.
    void Tick(PlayerActor& hero, int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Advancing by the hero's current interval makes the actor due on each pass, so one
            // pass is one tick even if the interval changes during the walk.
            now += hero.TickInterval;
            hero.StepIfDue(now);
        }
    }
    // Ticks until the step under way has ended (the next one may already have started in that tick).
    void FinishStep(PlayerActor& hero) {
        // With no step under way, a single tick gives a pending walk the chance to start its next
        // step.
        if (!hero.IsStepping()) {
            Tick(hero);
            return;
        }
        // Start and target are copied before ticking because a chained step overwrites StepTargetX
        // and StepTargetY in the very tick that ends the old one.
        const int32_t fromX = hero.CellX;
        const int32_t fromY = hero.CellY;
        const int32_t toX = hero.StepTargetX;
        const int32_t toY = hero.StepTargetY;
        // The cap of 40 ticks keeps a step that does not end from hanging the test.
        for (int i = 0; i < 40; ++i) {
            Tick(hero);
            if (!hero.IsStepping()) break;
            // Catches a step that ended while the next began in the same tick, when IsStepping
            // stays true throughout. The check that the hero left its old cell matters for a step
            // against a wall, whose target is the cell it already stands on: that one ends through
            // IsStepping alone.
            if ((hero.CellX != fromX || hero.CellY != fromY) && hero.CellX == toX && hero.CellY == toY) break;
        }
    }
    int32_t now = 1000;
};

TEST_F(Hero, WalksToATappedCellSendingEachStepAsItStarts) {
    // The wall at (4, 1) and (4, 2) lies on the straight line from (1, 1) to (8, 1), so the walk
    // has to go round through row 0 or row 3.
    LoadMap({"..........", "....#.....", "....#.....", ".........."});
    auto hero = MakeHero(1, 1);
    auto controller = engine::GameObject::Create("Controller")->AddComponent<HeroMapController>();
    controller->Hero = hero;
    // The map origin is zeroed so that a screen pixel converts straight to a cell: 394 / 48 gives
    // 8 and 37 / 32 gives 1.
    WorldState::OriginX = 0;
    WorldState::OriginY = 0;
    controller->TouchWalk(8 * 48 + 10, 1 * 32 + 5);  // cell (8, 1)
    EXPECT_TRUE(WorldState::TouchHeld);
    ASSERT_EQ(SentOf(MoveStart).size(), 1u) << "the first step goes out at once";

    // The limit of 30 steps turns a walk that does not end into a failed check on Moving below
    // instead of an endless loop.
    for (int steps = 0; steps < 30 && hero->Moving; ++steps) {
        const size_t before = SentOf(MoveStart).size();
        const int32_t tx = hero->StepTargetX;
        const int32_t ty = hero->StepTargetY;
        // The newest request has to name the step now under way, which shows that it is sent at
        // the start of the step and not on arrival.
        const auto last = SentOf(MoveStart).back();
        EXPECT_EQ(FieldOf(last, "cellX"), tx);
        EXPECT_EQ(FieldOf(last, "cellY"), ty);
        FinishStep(*hero);
        EXPECT_LE(SentOf(MoveStart).size(), before + 1) << "one request per finished step";
        EXPECT_NE(WorldState::GetCellValueAt(hero->CellX, hero->CellY, false), 1000);
    }
    EXPECT_FALSE(hero->Moving);
    const int dx = hero->CellX - 8;
    const int dy = hero->CellY - 1;
    // A squared distance of 2 covers the goal and its eight neighbours: (7, 0) gives 1 + 1 = 2 and
    // passes, while (6, 1) gives 4 and fails.
    EXPECT_LE(dx * dx + dy * dy, 2) << "the walk ends on the goal or next to it";
    // Every request carried the step's direction and a growing sequence number.
    int64_t sequence = 0;
    // Starting from 0, the first number must be at least 1 and each later one larger than the one
    // before; a request without the field reads as -999 and fails too.
    for (const auto& r : SentOf(MoveStart)) {
        EXPECT_GT(FieldOf(r, "sequence"), sequence);
        sequence = FieldOf(r, "sequence");
        EXPECT_GE(FieldOf(r, "direction"), 0);
        EXPECT_LE(FieldOf(r, "direction"), 7);
    }
    controller->TouchEnd();
    EXPECT_FALSE(WorldState::TouchHeld);
}

TEST_F(Hero, ArrivalRadius) {
    LoadMap({"......", "......", "......"});
    auto hero = MakeHero(1, 1);
    // From (1, 1) to (2, 2) the squared distance is 1 + 1 = 2, which the default radius accepts,
    // so no step starts.
    hero->WalkTo(2, 2);  // adjacent with the default radius: done at once
    EXPECT_FALSE(hero->Moving);
    EXPECT_TRUE(sent.empty());

    // Two columns to the right with radius 0 takes exactly two steps, hence the two requests
    // counted below.
    hero->WalkToWithMode(3, 1, 0);  // radius 0: until it stands on the goal
    for (int i = 0; i < 10 && hero->Moving; ++i) FinishStep(*hero);
    EXPECT_EQ(hero->CellX, 3);
    EXPECT_EQ(hero->CellY, 1);
    EXPECT_EQ(SentOf(MoveStart).size(), 2u);
}

TEST_F(Hero, AnUnreachableGoalSendsNothingAndStaysPending) {
    // Walls at (2, 0) and (0, 1) to (2, 1) shut the hero into the cells (0, 0) and (1, 0). Moving
    // stays true although no route exists, so a true Moving does not mean that a step is under
    // way.
    LoadMap({"..#...", "###...", "......"});
    auto hero = MakeHero(0, 0);
    hero->WalkTo(5, 2);
    EXPECT_TRUE(hero->Moving);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Hero, AHeldDirectionRepeats) {
    LoadMap({"..........", "..........", ".........."});
    auto hero = MakeHero(0, 1);
    // Both statics are set before the first step, because the repeat is decided from them when a
    // step ends.
    PlayerActor::DirectionHeld = true;
    WorldState::HeldDirection = 2;  // right
    hero->StepToward(2);
    ASSERT_EQ(SentOf(MoveStart).size(), 1u);
    // Each of these calls ends one step and starts the next, so three more requests follow the
    // first and the fourth step is still under way when the direction is released.
    for (int i = 0; i < 3; ++i) FinishStep(*hero);
    PlayerActor::DirectionHeld = false;
    // The first call finishes the fourth step on x = 4; the second shows that no fifth one
    // follows.
    FinishStep(*hero);
    FinishStep(*hero);
    const auto steps = SentOf(MoveStart);
    ASSERT_EQ(steps.size(), 4u) << "one step, then one per finished step while held";
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(FieldOf(steps[i], "cellX"), static_cast<int64_t>(i + 1));
        EXPECT_EQ(FieldOf(steps[i], "cellY"), 1);
        EXPECT_EQ(FieldOf(steps[i], "direction"), 2);
    }
    EXPECT_EQ(hero->CellX, 4);
}

TEST_F(Hero, DirectionStepsAgainstAWallAndRunSteps) {
    LoadMap({"....#.", "......", "......"});
    auto hero = MakeHero(3, 0);
    std::vector<SoundCue> sounds;
    ActorObject::PlaySoundCue = [&](const SoundCue& cue, float) { sounds.push_back(cue); };
    // A scope guard: shared_ptr runs its deleter even for a null pointer, unlike unique_ptr. It
    // clears the static hook on every way out, including the early return of a failed ASSERT, and
    // being declared after sounds it runs before the vector that the hook refers to is destroyed.
    const std::shared_ptr<void> unset(nullptr, [](void*) { ActorObject::PlaySoundCue = nullptr; });
    hero->StepToward(2);  // the wall: the request carries the hero's own cell
    ASSERT_EQ(SentOf(MoveStart).size(), 1u);
    EXPECT_EQ(FieldOf(SentOf(MoveStart)[0], "cellX"), 3);
    EXPECT_EQ(FieldOf(SentOf(MoveStart)[0], "cellY"), 0);
    FinishStep(*hero);

    hero->SetCell(0, 1);
    hero->RunToward(2);
    ASSERT_EQ(SentOf(MoveEnd).size(), 1u);
    // A run covers three cells at once: from (0, 1) to the right it names (3, 1).
    EXPECT_EQ(FieldOf(SentOf(MoveEnd)[0], "cellX"), 3);
    EXPECT_EQ(FieldOf(SentOf(MoveEnd)[0], "cellY"), 1);
    EXPECT_EQ(FieldOf(SentOf(MoveEnd)[0], "direction"), 2);
    EXPECT_EQ(hero->ActionState, ActorObject::Running);
    EXPECT_EQ(sounds, (std::vector<SoundCue>{{'E', 4801}, {'E', 4003}})) << "a step sound, then a run sound";
    const size_t before = sent.size();
    // The run started above is still in progress, so a step in another direction is dropped rather
    // than queued.
    hero->StepToward(4);  // busy: nothing
    EXPECT_EQ(sent.size(), before);
}

TEST_F(Hero, ActingOnATarget) {
    LoadMap({"....................", "....................", "....................", "...................."});
    struct Case {
        const char* name;
        int kind;
        int tx, ty;
        bool acts;           // 0x3220 and 0x3250 go out
        int walkX, walkY;    // otherwise the goal of the walk (-1: no walk)
    };
    // The hero stands on (2, 2). For the far melee target at (8, 3) the walk goal is one cell back
    // on both axes, (7, 2). For the far ranged target at (19, 2) it is seven columns short, 19 - 7
    // = 12. Kind 410 acts from 17 columns away, where the other ranged kind would walk.
    const Case cases[] = {
        {"melee, adjacent", 100, 3, 2, true, -1, -1},
        {"melee, far: the cell beside the target on the hero's side", 101, 8, 3, false, 7, 2},
        {"ranged, in reach", 200, 10, 3, true, -1, -1},
        {"ranged, far: the nearest open cell within seven", 200, 19, 2, false, 12, 2},
        {"kind 410 never walks", 410, 19, 3, true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        // A new registry for each case keeps the actors of the previous one from being found
        // again.
        WorldState::Registry = std::make_shared<EntityRegistry>();
        auto hero = MakeHero(2, 2);
        auto target = MakeActor(DisplayPixesObject::MonsterKind, 0, c.tx, c.ty);
        hero->SelectedTarget = target;
        hero->ActOnTarget(c.kind);
        if (c.acts) {
            ASSERT_EQ(SentOf(Facing).size(), 1u);
            ASSERT_EQ(SentOf(Action).size(), 1u);
            const auto action = SentOf(Action)[0];
            EXPECT_EQ(FieldOf(action, "kind"), c.kind);
            EXPECT_EQ(FieldOf(action, "b"), c.tx);
            EXPECT_EQ(FieldOf(action, "c"), c.ty);
            EXPECT_EQ(FieldOf(action, "id"), target->Id);
            const int64_t facing = SentOf(Facing)[0].Number(0);
            EXPECT_EQ(facing, DirectionUtil::FromDelta(c.tx - 2, c.ty - 2));
            // The hero's own body must turn the same way as the request says, or the local picture
            // and the server would disagree.
            EXPECT_EQ(hero->Body.GetDirection(), facing);
            EXPECT_FALSE(hero->Moving);
        } else {
            EXPECT_TRUE(SentOf(Facing).empty());
            EXPECT_TRUE(SentOf(Action).empty());
            EXPECT_EQ(hero->GoalX, c.walkX);
            EXPECT_EQ(hero->GoalY, c.walkY);
            // Radius 0 makes the hero stand on the chosen cell itself; the default radius would
            // let it stop beside it.
            EXPECT_EQ(hero->ArriveRadiusSq, 0);
        }
        engine::Object::DestroyImmediate(hero->gameObject());
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(Hero, DeadTargetsAndNoTarget) {
    LoadMap({"......", "......"});
    auto hero = MakeHero(0, 0);
    // In automatic play, having nothing to attack must clear the running attack and set
    // AttackReady again, so that the next target can be chosen.
    WorldState::AutoPlayMode = 1;
    WorldState::AutoFlagC = true;
    hero->ActOnTarget(100);
    EXPECT_FALSE(WorldState::AutoFlagC);
    EXPECT_TRUE(WorldState::AttackReady);
    auto monster = MakeActor(DisplayPixesObject::MonsterKind, 0, 1, 0);
    monster->ActionState = ActorObject::Dead;
    hero->SelectedTarget = monster;
    // Reset by hand, since the call without a target has just set it and the check on the dead
    // monster would otherwise pass on that leftover.
    WorldState::AttackReady = false;
    hero->ActOnTarget(100);
    EXPECT_TRUE(WorldState::AttackReady);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Hero, SkillRequestsCheckHalfTheScreen) {
    LoadMap({"..............................", ".............................."});
    auto hero = MakeHero(0, 0);
    auto target = MakeActor(DisplayPixesObject::MonsterKind, 0, 25, 0);  // 1200 pixels away
    hero->SelectedTarget = target;
    hero->RequestSkillOnTarget(400);
    EXPECT_TRUE(SentOf(Action).empty());
    // PendingSkillId holds the id of the target, not of the skill.
    EXPECT_EQ(WorldState::PendingSkillId, static_cast<int32_t>(target->Id));
    EXPECT_TRUE(hero->Moving);

    // The pending walk is dropped before the target comes close, at 3 * 48 = 144 pixels, so the
    // second request starts from a hero at rest.
    hero->ClearMoveTarget();
    target->SetCell(3, 0);
    hero->RequestSkillOnTarget(400);
    EXPECT_EQ(SentOf(Action).size(), 1u);
    // The target is still in reach, yet the count of action requests stays at 1: the kind alone
    // decides here.
    hero->RequestSkillOnTarget(399);  // below 400 always walks
    EXPECT_EQ(SentOf(Action).size(), 1u);
    EXPECT_TRUE(WorldState::SkillRequested);
}

TEST_F(Hero, FindsOneOfTheThreeNearestLiveMonsters) {
    LoadMap({"....................", "...................."});
    auto hero = MakeHero(0, 0);
    EXPECT_EQ(hero->FindTarget(), nullptr);
    // The live monsters stand 2, 3, 4 and 19 columns away, so this one is fourth and must not be
    // picked. The dead monster and the NPC are nearer than all of them and must be skipped before
    // the three nearest are taken.
    auto far = MakeActor(DisplayPixesObject::MonsterKind, 0, 19, 0);
    auto a = MakeActor(DisplayPixesObject::MonsterKind, 0, 2, 0);
    auto dead = MakeActor(DisplayPixesObject::MonsterKind, 0, 1, 0);
    dead->ActionState = ActorObject::Dead;
    auto b = MakeActor(DisplayPixesObject::MonsterKind, 0, 3, 0);
    auto c = MakeActor(DisplayPixesObject::MonsterKind, 0, 4, 0);
    MakeActor(DisplayPixesObject::NpcKind, 0, 1, 1);
    // The pick is random among the three; a fixed seed makes the 50 draws the same in every run.
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        ActorObject* pick = hero->FindTarget();
        EXPECT_TRUE(pick == a.get() || pick == b.get() || pick == c.get());
    }
    hero->AttackNearest(true);
    EXPECT_TRUE(hero->HasChosenTarget);
    EXPECT_TRUE(WorldState::AutoFlagC);
    // The choice is also published as an id in WorldState, which must agree with the hero's own
    // target.
    EXPECT_EQ(WorldState::SelectedId, static_cast<int32_t>(hero->SelectedTarget->Id));
    (void)far;
}

TEST_F(Hero, ReleaseClearsTheTarget) {
    LoadMap({"...."});
    auto hero = MakeHero(0, 0);
    hero->SelectedTarget = MakeActor(DisplayPixesObject::MonsterKind, 0, 1, 0);
    hero->Release(false);
    EXPECT_FALSE(hero->SelectedTarget);
    EXPECT_FALSE(hero->HitTest(0, 0));
}

}  // namespace

namespace {

class Controller : public navtest::NavTest {};

TEST_F(Controller, PlacesTheHeroWithItsRidingPoseAndBonus) {
    LoadMap({"..........", ".........."});
    auto hero = MakeHero(0, 0);
    auto controller = engine::GameObject::Create("Controller")->AddComponent<HeroMapController>();
    struct Case {
        int riding, profession;
        bool mounted, secondPose, bonus;
    };
    // Riding 1 mounts the hero, 2 also selects the second walking pose, and 0 does neither.
    const Case cases[] = {{1, 101, true, false, false}, {2, 100, true, true, true}, {0, 102, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.riding);
        // PlaceHero runs on the same hero each time, so flags left true by the case before are
        // cleared first.
        hero->IsMounted = hero->AltWalkPose = hero->HasSpeedBonus = false;
        Player()->Value103 = c.riding;
        Player()->PlayerClassCode = c.profession;
        Player()->BarACurrent = 10;
        Map()->FlagB = true;
        controller->PlaceHero(4, 1);
        EXPECT_EQ(hero->CellX, 4);
        EXPECT_EQ(hero->IsMounted, c.mounted);
        EXPECT_EQ(hero->AltWalkPose, c.secondPose);
        EXPECT_EQ(hero->HasSpeedBonus, c.bonus);
        if (c.bonus) {
            EXPECT_EQ(hero->SpeedBonus, session->Settings3F48A[2].load());
        }
        EXPECT_TRUE(WorldState::MapFlagB);
        // The pixel position is the middle of the column: 4 * 48 + 24 = 216.
        EXPECT_EQ(WorldState::StartPixelX, 4 * 48 + 24);
        ASSERT_TRUE(controller->Binding);
        EXPECT_EQ(controller->Binding->Hero.get(), hero.get());
    }
    controller->ReleaseHero();
    EXPECT_FALSE(controller->Binding);
    EXPECT_FALSE(controller->Session);
}

TEST_F(Controller, TravelsToAMapsLinkAndStops) {
    LoadMap({"..........", ".........."});
    auto hero = MakeHero(0, 0);
    auto controller = engine::GameObject::Create("Controller")->AddComponent<HeroMapController>();
    // The radius is a squared distance: two columns and one row away gives 4 + 1 = 5 and counts as
    // arrived.
    controller->TravelTo("meadow", 6, 1, "note", 3);  // this map: radius 5
    EXPECT_EQ(hero->GoalX, 6);
    EXPECT_EQ(hero->ArriveRadiusSq, 5);
    EXPECT_EQ(controller->TravelNote, "note");

    AddLink("forest", 9, 1);
    // For another map the hero walks to the link cell (9, 1) on this one; (2, 2) is a cell of the
    // destination and must not become the goal here.
    controller->TravelTo("forest", 2, 2, "", 1);
    EXPECT_EQ(hero->GoalX, 9);
    EXPECT_EQ(hero->ArriveRadiusSq, 1);
    EXPECT_EQ(controller->TargetMapName, "forest");

    // Clears the walk to the forest link, so that Moving below can be true only if the call for
    // the unlinked map starts one.
    hero->ClearMoveTarget();
    controller->TravelTo("moon", 2, 2, "", 1);  // no link to it: nothing moves
    EXPECT_FALSE(hero->Moving);

    WorldState::AutoPlayMode = 1;
    // Stopping ends the walk, automatic play and the remembered destination together, so none of
    // them can set the hero off again.
    controller->StopTravel();
    EXPECT_FALSE(hero->Moving);
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    EXPECT_TRUE(controller->TargetMapName.empty());
}

TEST_F(Controller, TapsWhileNoMapIsShownAreIgnored) {
    LoadMap({"....."});
    auto hero = MakeHero(0, 0);
    auto controller = engine::GameObject::Create("Controller")->AddComponent<HeroMapController>();
    WorldState::SceneReady = false;
    // Pixel 192 is cell 4, an open cell that would start a walk if the scene were ready; the tap
    // is dropped before even TouchHeld is set.
    controller->TouchWalk(4 * 48, 0);
    EXPECT_FALSE(hero->Moving);
    EXPECT_FALSE(WorldState::TouchHeld);
    WorldState::SceneReady = true;
    // Pixel (10, 10) falls in cell (0, 0). The finger still counts as held, although there is
    // nowhere to walk.
    controller->TouchWalk(10, 10);  // the hero's own cell: no walk
    EXPECT_FALSE(hero->Moving);
    EXPECT_TRUE(WorldState::TouchHeld);
}

}  // namespace

namespace {

TEST_F(Hero, CancellingHidesTheTargetMarker) {
    LoadMap({"..........", ".........."});
    auto hero = MakeHero(1, 1);
    int hidden = 0;
    // The task hooks are shared by all tests and this one captures a local by reference, so they
    // are emptied again before the test returns.
    scene_events::Tasks().HideTargetMarker = [&] { ++hidden; };
    hero->WalkTo(5, 1);
    hero->CancelActions();
    EXPECT_EQ(hidden, 1);
    // A goal of -1 means that there is none.
    EXPECT_EQ(hero->GoalX, -1);
    scene_events::Tasks() = {};
}

}  // namespace

namespace {

TEST_F(Hero, ActingOnAnotherPlayerOffersTheTargetsActionPanel) {
    LoadMap({"......", "......"});
    auto hero = MakeHero(0, 0);
    std::vector<int32_t> offered;
    scene_events::Tasks().ShowTargetActions = [&](int32_t kind) { offered.push_back(kind); };
    // The same call is made against another player and then a monster; a single entry in the list
    // shows that the monster offers no panel. The entry is the 100 passed to ActOnTarget, not the
    // kind of the actor.
    for (int32_t kind : {DisplayPixesObject::OtherPlayerKind, DisplayPixesObject::MonsterKind}) {
        auto target = MakeActor(kind, 0, 1, 0);
        hero->SelectedTarget = target;
        hero->ActOnTarget(100);
    }
    EXPECT_EQ(offered, (std::vector<int32_t>{100}));
    scene_events::Tasks() = {};
}

TEST_F(Hero, TheTaskPanelFoldsOnceWhenAnAutomaticWalkEndsOnItsGoal) {
    LoadMap({"......", "......"});
    auto hero = MakeHero(3, 1);
    int folded = 0;
    scene_events::Tasks().Collapse = [&] { ++folded; };
    // The goal is the cell the hero already stands on, so the automatic walk counts as finished
    // without a step.
    WorldState::AutoWalkX = 3;
    WorldState::AutoWalkY = 1;
    WorldState::AutoWalking = true;
    // Three frames rather than one show that the panel folds once: AutoWalking is cleared on
    // arrival, and later frames find nothing to finish.
    Frames(3);
    EXPECT_EQ(folded, 1);
    EXPECT_FALSE(WorldState::AutoWalking);
    WorldState::AutoWalking = true;  // a walk that ends elsewhere folds nothing
    // The hero remains on (3, 1) while the goal is now (5, 1), so the count stays at 1.
    WorldState::AutoWalkX = 5;
    Frames(3);
    EXPECT_EQ(folded, 1);
    scene_events::Tasks() = {};
    // These statics outlive the fixture and would hand their goal to the next test.
    WorldState::AutoWalkX = WorldState::AutoWalkY = 0;
}

}  // namespace
