// The entity action kinds: the factory's table, frame actions on actors and cells, compound actions
// through their effect object's driver.
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "scene/EntityActions.h"
#include "tests/scene_events/SceneEventsFixture.h"

namespace sceneevents {
namespace {

// The effect pool and the driver list are static and outlive a test. The pool is emptied before
// each body, because tests count its objects exactly, and the drivers are dropped after it.
class ActionsTest : public EventsTest {
protected:
    ActionsTest() { SceneController::EffectPool.clear(); }
    ~ActionsTest() override { EffectObjectDriver::All.clear(); }

    // EffectCode is left at its default, so the sheets looked up are those of the kind. The target
    // is normally an entity id with 0 for none, but a cross pattern reads the same field as its
    // cell mask.
    EffectRequest Request(int32_t kind, uint32_t source, uint32_t target = 0, int32_t x = 8, int32_t y = 8) {
        EffectRequest r;
        r.Kind = kind;
        r.SourceId = source;
        r.TargetId = target;
        r.CellX = x;
        r.CellY = y;
        return r;
    }
    static std::string_view NameOf(const std::shared_ptr<EntityAction>& action) {
        // Casting a null pointer gives null again, so "none" stands both for no action at all and
        // for an action that is not an EntityActionKind.
        auto kind = std::dynamic_pointer_cast<EntityActionKind>(action);
        return kind ? kind->KindName() : "none";
    }
    // Effect sheets of `frames` frames for the parts of a code.
    void Sheets(int32_t code, int32_t frames) {
        for (int32_t part = 0; part <= 3; ++part) {
            // The parentheses matter: they give `frames` entries of 1, while braces would make a
            // list of the two numbers. Each entry lasts one step, so an effect of four frames ends
            // on its fourth step.
            AddSheet(FrameAction::SheetName(code, part), std::vector<int32_t>(frames, 1));
        }
    }
};

TEST_F(ActionsTest, EachKindGivesItsClass) {
    engine::Ref<ActorObject> caster = Filed(DisplayPixesObject::OtherPlayerKind);
    engine::Ref<ActorObject> target = Filed(DisplayPixesObject::MonsterKind);
    // The key is the kind and whether the request has a target. 401 with a target flies to the
    // actor and without one to the cell; 600 homes only with a target. "none" does not mean that
    // nothing happens: 412 and 105 still play on the caster.
    const std::map<std::pair<int32_t, bool>, std::string_view> expected{
        {{103, false}, "ActorEffect"},   {{901, false}, "ActorEffect"},
        {{402, false}, "ActorEffect"},   {{602, false}, "TimedActorEffect"},
        {{10000, false}, "TimedActorEffect"}, {{507, false}, "CellEffect"},
        {{412, false}, "none"},          {{105, false}, "none"},
        {{401, true}, "ProjectileToTargetAction"}, {{401, false}, "ProjectileToCellAction"},
        {{504, false}, "ProjectileToCellAction"},  {{405, true}, "CasterAndTargetAction"},
        {{405, false}, "CasterAndCellAction"},     {{403, false}, "CasterAndCellAction"},
        {{512, false}, "CasterAndCellAction"},     {{501, true}, "CasterAndTargetAction"},
        {{404, false}, "LinePatternAction"},       {{409, false}, "CrossPatternAction"},
        {{508, false}, "DelayedProjectileAction"}, {{600, true}, "HomingFlyingPartAction"},
        {{600, false}, "FlyingPartAction"},        {{413, false}, "none"},
        {{502, false}, "none"},          {{505, false}, "none"},
        {{511, false}, "none"},          {{513, false}, "none"},
        {{601, false}, "none"},
        {{104, false}, "ActorEffect"},   {{106, false}, "ActorEffect"},
        {{406, false}, "ActorEffect"},   {{410, false}, "ActorEffect"},
        {{411, false}, "ActorEffect"},   {{506, false}, "ActorEffect"},
        {{900, false}, "ActorEffect"},   {{902, false}, "ActorEffect"},
        {{407, true}, "ProjectileToTargetAction"}, {{407, false}, "ProjectileToCellAction"},
        {{504, true}, "ProjectileToTargetAction"}, {{408, false}, "CasterAndCellAction"},
        {{414, false}, "CasterAndCellAction"},     {{510, false}, "CasterAndCellAction"},
        {{503, true}, "CasterAndTargetAction"},    {{509, false}, "DelayedProjectileAction"},
        {{514, false}, "DelayedProjectileAction"},
    };
    for (const auto& [key, name] : expected) {
        const auto [kind, targeted] = key;
        // A target id of 0 asks for the variant without a target. This test adds no sheets, so the
        // class must be chosen without them.
        auto action = EntityActionFactory::Create(Request(kind, caster->Id, targeted ? target->Id : 0));
        EXPECT_EQ(NameOf(action), name) << kind << (targeted ? " with a target" : "");
    }
}

TEST_F(ActionsTest, AnEffectCodeBelowOneShowsTheSheetsOfTheKind) {
    engine::Ref<ActorObject> caster = Filed(DisplayPixesObject::OtherPlayerKind);
    Sheets(103, 3);
    auto action = std::dynamic_pointer_cast<ActorEffect>(EntityActionFactory::Create(Request(103, caster->Id)));
    ASSERT_NE(action, nullptr);
    ASSERT_NE(action->Sheet, nullptr);
    // The 103 in the name is the request's kind, as no effect code was given; the last number is
    // the part shown.
    EXPECT_EQ(action->Sheet->Name, "5/103/1");
}

TEST_F(ActionsTest, AnActorEffectPlaysItsFramesOnTheActorAndLeavesBothLists) {
    engine::Ref<ActorObject> caster = Filed(DisplayPixesObject::OtherPlayerKind);
    Sheets(103, 3);
    auto action = EntityActionFactory::Create(Request(103, caster->Id));
    // Create has already attached the action to the caster, but joining the queue is the caller's
    // task, so the test does it here.
    WorldState::ActionQueue->Add(action);
    ASSERT_TRUE(action->IsRunning());
    ASSERT_EQ(caster->AttachedActions.size(), 1u);
    caster->UpdatePosition();  // shows the first frame on the effect layer
    EXPECT_TRUE(caster->Parts[0]->gameObject()->activeSelf());
    // Three frames of one step each: the third tick ends the action, though the caster still lists
    // it until its own next Step.
    for (int i = 0; i < 3; ++i) action->Tick();
    EXPECT_FALSE(action->IsRunning());
    caster->Step();  // the next tick drops it
    EXPECT_TRUE(caster->AttachedActions.empty());
    WorldState::ActionQueue->Add(EntityActionFactory::Create(Request(901, caster->Id)));
    // The count would be 2 if the finished action were still queued beside the new one.
    EXPECT_EQ(WorldState::ActionQueue->Actions.size(), 1u);
}

TEST_F(ActionsTest, TheStatusVisualAndTheStrikeReturnNoneYetPlayOnTheActor) {
    engine::Ref<ActorObject> caster = Filed(DisplayPixesObject::OtherPlayerKind);
    Sheets(412, 2);
    Sheets(105, 12);
    // The null result means there is nothing for the caller to queue; the caster holds the action
    // itself, in AttachedActions and AuraAction.
    EXPECT_EQ(EntityActionFactory::Create(Request(412, caster->Id)), nullptr);
    ASSERT_EQ(caster->AttachedActions.size(), 1u);
    EXPECT_NE(caster->AuraAction, nullptr);
    ASSERT_TRUE(caster->AuraObject);
    EXPECT_EQ(caster->AuraObject->transform()->parent(), caster->transform());
    // The start part ends; the loop part takes over and, without a type-0 status, ends too.
    auto start = std::dynamic_pointer_cast<FrameAction>(caster->AttachedActions[0]);
    // No frame is run in this test, so the start part is handed the aura object's sprite by hand
    // before it is stepped.
    start->Display = caster->AuraObject->GetComponent<tk2dBaseSprite>();
    for (int i = 0; i < 2; ++i) start->Step();
    EXPECT_EQ(caster->AuraObject->name(), FrameAction::AuraObjectName);
    // Read only now, because AuraAction refers to the loop part once the start part's two frames
    // are over.
    auto loop = std::dynamic_pointer_cast<FrameAction>(caster->AuraAction);
    ASSERT_TRUE(loop && loop->Running);
    for (int i = 0; i < 2; ++i) loop->Step();
    EXPECT_EQ(caster->AuraAction, nullptr);  // detached with the aura's end
    EXPECT_FALSE(caster->AuraObject);

    // The strike also returns null, so its presence on the actor is the only sign that it was
    // created.
    EXPECT_EQ(EntityActionFactory::Create(Request(105, caster->Id)), nullptr);
    EXPECT_FALSE(caster->AttachedActions.empty());
}

TEST_F(ActionsTest, ACellEffectReturnsItsObjectToThePoolWhenDone) {
    engine::Ref<ActorObject> caster = Filed(DisplayPixesObject::OtherPlayerKind);
    Sheets(507, 4);
    auto action = std::dynamic_pointer_cast<CellEffect>(EntityActionFactory::Create(Request(507, caster->Id)));
    ASSERT_TRUE(action && action->EffectObject);
    // A reference of the test's own, so the driver can still be stepped and examined after the
    // action has finished with its object.
    engine::Ref<EffectObjectDriver> driver = action->Driver;
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->CellPart, action);
    // Cell 8 at 48 pixels a cell puts the object at x = 384.
    EXPECT_EQ(action->EffectObject->transform()->localPosition().x, 8.0f * 48);
    // With four frames, three steps must leave the object in use and the pool empty; the fourth
    // gives it back.
    for (int i = 0; i < 3; ++i) driver->Advance();
    EXPECT_TRUE(SceneController::EffectPool.empty());
    driver->Advance();  // the last step returns the object before it finishes
    EXPECT_FALSE(action->Running);
    EXPECT_EQ(SceneController::EffectPool.size(), 1u);
    EXPECT_EQ(driver->CellPart, nullptr);
    driver->Advance();  // nothing left to drive
}

TEST_F(ActionsTest, AProjectileFliesTenStepsToItsTargetAndTheImpactFollows) {
    // Both stand in row 2, ten columns apart, so the flight runs along x alone and its progress
    // can be read from that coordinate.
    engine::Ref<ActorObject> caster = Filed(DisplayPixesObject::OtherPlayerKind, 2, 2);
    engine::Ref<ActorObject> target = Filed(DisplayPixesObject::MonsterKind, 12, 2);
    Sheets(401, 2);
    auto action = std::dynamic_pointer_cast<ProjectileToTargetAction>(
        EntityActionFactory::Create(Request(401, caster->Id, target->Id)));
    ASSERT_NE(action, nullptr);
    WorldState::ActionQueue->Add(action);
    engine::Ref<EffectObjectDriver> driver = action->Driver;
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->ToTargetAction, action);
    for (int i = 0; i < 2; ++i) driver->Advance();  // the caster part
    EXPECT_TRUE(action->Flight->Running);
    std::vector<float> xs;
    // The flight took its first step with the caster's last; nine more end it, and the impact
    // takes its first step in the same update.
    for (int i = 0; i < 9; ++i) {
        driver->Advance();
        xs.push_back(action->Flight->Display->transform()->localPosition().x);
    }
    EXPECT_FALSE(action->Flight->Running);
    EXPECT_TRUE(action->Impact->Running);
    // Compares the first reading with the last one taken in flight. The final entry is left out
    // because the flight had already ended in that update.
    EXPECT_LT(xs.front(), xs[xs.size() - 2]);  // it moved toward the target
    // The impact has two frames and took its first step inside the loop, so this one ends the
    // whole action, twelve updates after it began: 2 for the caster, 9 more for the flight and 1
    // here.
    driver->Advance();
    EXPECT_FALSE(action->Running);
    EXPECT_EQ(SceneController::EffectPool.size(), 1u);
    EXPECT_EQ(driver->ToTargetAction, nullptr);
}

TEST_F(ActionsTest, ACrossMaskPlacesPartsAboveAtAndBelowTheCell) {
    engine::Ref<ActorObject> caster = Filed(DisplayPixesObject::OtherPlayerKind);
    Sheets(409, 2);
    // For this kind the target field holds a mask, not an id: 0b10101 has three bits set, which
    // gives the three parts counted below.
    auto action = std::dynamic_pointer_cast<CrossPatternAction>(
        EntityActionFactory::Create(Request(409, caster->Id, 0b10101, 8, 8)));
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->PartCount, 3);
    std::vector<engine::Vector3> at;
    for (const auto& object : action->CrossObjects) at.push_back(object->transform()->localPosition());
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0].x, 8 * 48.0f);
    // Rows count downward while y grows upward, so row 7, above the cell, is at -224, the cell's
    // own row 8 at -256 and row 9 at -288.
    EXPECT_EQ(at[0].y, -7 * 32.0f);
    EXPECT_EQ(at[1].y, -8 * 32.0f);
    EXPECT_EQ(at[2].y, -9 * 32.0f);
}

TEST_F(ActionsTest, TheHerosDownedMountShowsItsDismountEffect) {
    session->GetPlayer()->Value101 = 3;  // riding level
    // Queues the effect itself, so the test adds nothing to the action queue by hand.
    scene_events::PlayDismountEffect(HeroId);
    ASSERT_EQ(WorldState::ActionQueue->Actions.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<EntityActionKind>(WorldState::ActionQueue->Actions[0])->KindName(),
              "TimedActorEffect");
    // No entity has this id, so the call must add nothing and the count stays at 1.
    scene_events::PlayDismountEffect(999);
    EXPECT_EQ(WorldState::ActionQueue->Actions.size(), 1u);
}

}  // namespace
}  // namespace sceneevents
