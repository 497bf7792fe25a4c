// The scene queue's entity state, fight and banner kinds through the scene controller's drain, with a
// session whose character table the test fills.
#include <gtest/gtest.h>

#include "platform/engine/Prefab.h"
#include "protocol/records/InterSlotEntry.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/SceneEventKeys.h"
#include "scene/StatusEffects.h"
#include "tests/scene_events/SceneEventsFixture.h"

namespace sceneevents {
namespace {

namespace keys = scene_keys;

Value Position(uint32_t id, int32_t x, int32_t y, int32_t direction) {
    return Table({{keys::EntityId, Value::UInt32(id)},
                  {keys::CellX, Value::Int32(x)},
                  {keys::CellY, Value::Int32(y)},
                  {keys::Direction, Value::Int32(direction)}});
}

// Only caster and skill vary. The cell is fixed at 6,6 and the target id is 0, so a difference
// between two results comes from the skill number or the caster's kind.
Value Action(uint32_t caster, int32_t skill) {
    const auto& k = keys::Action;
    return Table({{k.Caster, Value::UInt32(caster)},
                  {k.SkillId, Value::Int32(skill)},
                  {k.Text, Value::Text("")},
                  {k.X, Value::Int32(6)},
                  {k.Y, Value::Int32(6)},
                  {k.TargetId, Value::UInt32(0)},
                  {k.Value, Value::Int32(0)}});
}

// Damage is negative for a loss, while health is the value left after the hit, not a difference.
// The target travels as an unsigned value and the attacker as a signed one.
Value Hit(uint32_t target, uint32_t attacker, int32_t damage, int32_t health) {
    return Table({{keys::HitTarget, Value::UInt32(target)},
                  {keys::HitAttacker, Value::Int32(static_cast<int32_t>(attacker))},
                  {keys::HitDamage, Value::Int32(damage)},
                  {keys::HitNewHealth, Value::Int32(health)},
                  {keys::HitDamageKind, Value::Int32(0)}});
}

Value Down(uint32_t target, uint32_t attacker, int32_t damage) {
    return Table({{keys::DownTarget, Value::UInt32(target)},
                  {keys::DownAttacker, Value::Int32(static_cast<int32_t>(attacker))},
                  {keys::DownDamage, Value::Int32(damage)}});
}

// Each kind gets its own actor at 5,5, so a step left over from the previous kind cannot satisfy
// the checks. The actor reports cell 6 while it is still stepping: the logical cell changes when
// the step begins, not when the figure arrives.
TEST_F(EventsTest, TheThreeStepKindsMoveAnActorAndLeaveGroundObjectsAlone) {
    for (int32_t kind : {0x8100, 0x8101, 0x8104}) {
        engine::Ref<ActorObject> actor = Filed(DisplayPixesObject::MonsterKind, 5, 5);
        Send(kind, Position(actor->Id, 6, 5, 2));
        EXPECT_TRUE(actor->IsStepping()) << std::hex << kind;
        EXPECT_EQ(actor->GetCellX(), 6) << std::hex << kind;
    }
    // A ground object under the id: nothing happens, nothing fails.
    Send(0x8101, Position(4242, 1, 1, 0));
}

// The first message repeats direction 3 and must leave no request behind. The second, with
// direction 5, shows that the same message kind does turn the actor, so the first result is not
// just a message that went nowhere.
TEST_F(EventsTest, ATurnToTheFacedDirectionQueuesNothing) {
    engine::Ref<ActorObject> actor = Filed(DisplayPixesObject::MonsterKind);
    actor->Body.SetDirection(3);
    Send(0x8108, Table({{keys::EntityId, Value::UInt32(actor->Id)}, {keys::Direction, Value::Int32(3)}}));
    EXPECT_TRUE(actor->PendingRequests.empty());
    EXPECT_EQ(actor->ActionState, ActorObject::Idle);
    Send(0x8108, Table({{keys::EntityId, Value::UInt32(actor->Id)}, {keys::Direction, Value::Int32(5)}}));
    EXPECT_EQ(actor->Body.GetDirection(), 5);
}

// The pair 399 and 400 pins the boundary between attacking and casting. 901 lies above it but
// still attacks, and 105 lies below it but leaves the actor idle.
TEST_F(EventsTest, CastsFromFourHundredExceptNineHundredOneAttacksBelowAndOneHundredFiveIsIgnored) {
    const struct {
        int32_t skill;
        int32_t state;
    } cases[] = {{400, ActorObject::Casting}, {901, ActorObject::Attacking}, {105, ActorObject::Idle},
                 {399, ActorObject::Attacking}};
    // A new actor for each case starts idle, so the state checked comes from this skill and not
    // from the one before.
    for (const auto& c : cases) {
        engine::Ref<ActorObject> actor = Filed(DisplayPixesObject::OtherPlayerKind);
        Send(0x8102, Action(actor->Id, c.skill));
        EXPECT_EQ(actor->ActionState, c.state) << c.skill;
    }
}

TEST_F(EventsTest, ThePlayersHealthIsStoredWithoutAHealNumberForExtraZero) {
    Send(0x8107, Table({{keys::HealthId, Value::UInt32(HeroId)},
                        {keys::Health, Value::Int32(40)},
                        {keys::HealthExtra, Value::Int32(0)}}));
    EXPECT_EQ(session->GetPlayer()->BarACurrent.Get(), 40);
    EXPECT_TRUE(hero->EffectTexts.empty());
    // An id without a record changes nothing.
    Send(0x8107, Table({{keys::HealthId, Value::UInt32(999)}, {keys::Health, Value::Int32(1)}}));
    // Had the message for id 999 fallen through to the player, health would now read 1 instead of
    // 40.
    EXPECT_EQ(session->GetPlayer()->BarACurrent.Get(), 40);
}

TEST_F(EventsTest, AutomaticItemUseStartsAtExactlyHalfTheHealth) {
    int started = 0;
    // The callback refers to a local counter. The fixture's destructor empties the seams, so the
    // callback does not stay behind for the next test.
    scene_events::Seams().StartAutoItemUse = [&] { ++started; };
    engine::PlayerPrefs::SetInt(scene_events::AutoUseItemsKey, 1);
    // Both the saved preference and automatic play are switched on here, which leaves health and
    // the attacker's kind as the conditions under test.
    WorldState::AutoPlayMode = 1;
    engine::Ref<ActorObject> rival = Filed(DisplayPixesObject::OtherPlayerKind);
    // With a maximum of 100, 51 is just over half and must not start item use, while 50 in the
    // next hit is exactly half and must.
    Send(0x8111, Hit(HeroId, rival->Id, -10, 51));
    EXPECT_EQ(started, 0);
    Send(0x8111, Hit(HeroId, rival->Id, -10, 50));
    EXPECT_EQ(started, 1);
    // A monster's hit never starts it.
    engine::Ref<ActorObject> wolf = Filed(DisplayPixesObject::MonsterKind);
    // Health of 20 is far below half, so the health condition is met and cannot be what keeps the
    // count at 1.
    Send(0x8111, Hit(HeroId, wolf->Id, -10, 20));
    EXPECT_EQ(started, 1);
}

// The first entry of Values3F54 decides the outcome: with 1 automatic play stays on, with 0 the
// same message switches it off. HealthMax ends at 0 either way.
TEST_F(EventsTest, APlayerDownRevivedOnTheSpotKeepsAutomaticPlay) {
    for (bool revive : {true, false}) {
        session->MapInfo.Get()->Values3F54[0] = revive ? 1 : 0;
        WorldState::AutoPlayMode = 1;
        // The hero is reused for both rounds, so the action left by the first down is stopped
        // before the second, and automatic play is set to 1 again above.
        hero->StopActing();
        Send(0x8106, Down(HeroId, 0, 0));
        EXPECT_EQ(WorldState::AutoPlayMode, revive ? 1 : 0) << revive;
        EXPECT_EQ(hero->HealthMax, 0);
    }
}

// Both victims take the same -30 from the hero, so only their kind differs. The creature reaches
// the dead state without a number, and the wolf gets exactly one.
TEST_F(EventsTest, ADownOfACreatureShowsNoNumberAndStillDies) {
    engine::Ref<ActorObject> creature = Filed(DisplayPixesObject::CreatureKindB);
    Send(0x8106, Down(creature->Id, HeroId, -30));
    EXPECT_TRUE(creature->FloatingNumbers.empty());
    EXPECT_EQ(creature->ActionState, ActorObject::Dead);
    engine::Ref<ActorObject> wolf = Filed(DisplayPixesObject::MonsterKind);
    Send(0x8106, Down(wolf->Id, HeroId, -30));
    EXPECT_EQ(wolf->FloatingNumbers.size(), 1u);
}

// The selection is held twice, as a pointer on the hero and as an id in WorldState. Both have to
// be cleared together, or one would go on naming a dead target. AttackReady must also be set
// afterwards.
TEST_F(EventsTest, TheDownOfTheSelectedTargetClearsTheSelection) {
    engine::Ref<ActorObject> wolf = Filed(DisplayPixesObject::MonsterKind);
    hero->SelectedTarget = wolf.get();
    WorldState::SelectedId = static_cast<int32_t>(wolf->Id);
    WorldState::AutoPlayMode = 1;
    Send(0x8106, Down(wolf->Id, HeroId, -5));
    EXPECT_EQ(hero->SelectedTarget.get(), nullptr);
    EXPECT_EQ(WorldState::SelectedId, 0);
    EXPECT_TRUE(WorldState::AttackReady);
}

// The wolf was never downed, so this covers a recovery that arrives with no death before it: the
// flag is set on a living monster.
TEST_F(EventsTest, RecoveryOfAMonsterStillStandingOnlySetsItsRestoreFlag) {
    engine::Ref<ActorObject> wolf = Filed(DisplayPixesObject::MonsterKind);
    Send(0x8113, Table({{keys::RecoverTarget, Value::Int32(static_cast<int32_t>(wolf->Id))}}));
    EXPECT_TRUE(wolf->RestorePoseAfterDeath);
}

// The message carries a dead flag and the actor stores the opposite, so 1 must give Alive as
// false. This kind takes an IntegerTable, not the keyed table most other messages use.
TEST_F(EventsTest, TheAliveFlagFollowsTheDeadFlag) {
    engine::Ref<ActorObject> wolf = Filed(DisplayPixesObject::MonsterKind);
    auto table = std::make_shared<IntegerTable>();
    table->Set(keys::AliveId, static_cast<int32_t>(wolf->Id));
    table->Set(keys::DeadFlag, 1);
    Send(0x1700, Value::IntTable(table));
    EXPECT_FALSE(wolf->Alive);
}

// The banner may come before its character. The name is then remembered without an object, and the
// object appears under the actor's transform once a character of that name arrives.
TEST_F(EventsTest, TheAreaBannerWaitsForTheCharacterItNames) {
    Send(0x8110, Table({{keys::BannerName, Value::Text("Mira")}}));
    EXPECT_EQ(SceneController::StatusEffectName, "Mira");
    EXPECT_FALSE(SceneController::StatusEffectObject);
    auto record = Record(61, DisplayPixesObject::OtherPlayerKind, "Mira");
    File(record);
    // The arrival is queued directly and given four frames, instead of the single frame that Send
    // runs, before its actor is looked up.
    scene.controller->EnqueueMessage(
        std::make_shared<MessageEnvelope>(SceneController::EntityArrivesKind, Value::Record(record)));
    Frames(4);
    ASSERT_NE(Actor(61), nullptr);
    ASSERT_TRUE(SceneController::StatusEffectObject);
    EXPECT_EQ(SceneController::StatusEffectObject->transform()->parent(), Actor(61)->transform());
    // A name nobody has removes it.
    Send(0x8110, Table({{keys::BannerName, Value::Text("Nobody")}}));
    EXPECT_FALSE(SceneController::StatusEffectObject);
}

}  // namespace
}  // namespace sceneevents

namespace sceneevents {
namespace {

// Puts the same entry object in the actor's record and in the message, so the handler finds
// matching data by either route. The actor must already have a record, which Filed or the
// fixture's constructor provides, because the lookup result is used without a check.
class StatusTest : public EventsTest {
protected:
    // Sets a status effect in the actor's record and sends 0x8112 for it.
    void Status(ActorObject& actor, int32_t type, int32_t seconds) {
        auto map = session->MapInfo.Get();
        std::shared_ptr<InterCharacter> record;
        {
            // The map's lock is released before the record's lock is taken, so the two are never
            // held together. Both are free again before Send runs the frame, which lets the
            // handler take them itself.
            std::lock_guard lock(map->Monitor());
            record = map->CharactersByKey.Get(std::to_string(actor.Id));
        }
        auto entry = std::make_shared<InterSlotEntry>();
        entry->SlotValueA = type;
        entry->SlotValueB = seconds;
        {
            std::lock_guard lock(record->Monitor());
            record->SlotTable.Set(type, entry);
        }
        Send(0x8112, Table({{PayloadKey::SlotOwnerId, Value::UInt32(actor.Id)}, {PayloadKey::SlotEntry, Value::Record(entry)}}));
    }
};

// Going from 30 to 29 seconds only refreshes a running status, so the aura action stays the same.
// Zero seconds ends it, and the next 30 counts as a new activation with a second action.
TEST_F(StatusTest, TheStatusVisualPlaysOncePerActivation) {
    engine::Ref<ActorObject> actor = Filed(DisplayPixesObject::OtherPlayerKind);
    std::vector<std::shared_ptr<EntityAction>> auras;
    // The list keeps each action alive, so a later one cannot be allocated at the same address and
    // pass for the old one.
    auto seen = [&] {
        if (actor->AuraAction && (auras.empty() || auras.back() != actor->AuraAction)) auras.push_back(actor->AuraAction);
    };
    Status(*actor, 0, 30);
    seen();
    Status(*actor, 0, 29);
    seen();
    EXPECT_EQ(auras.size(), 1u);
    EXPECT_TRUE(actor->StatusGroup0);
    Status(*actor, 0, 0);  // expired
    EXPECT_FALSE(actor->StatusGroup0);
    Status(*actor, 0, 30);
    seen();
    EXPECT_EQ(auras.size(), 2u);
}

// Type 20 on another player sets both of its flags but draws no icon. Type 7 on the hero draws
// one, and type 26 on the hero leaves the count at 1.
TEST_F(StatusTest, OnlyTheHerosEffectsReachTheStatusBar) {
    int icons = 0;
    status_effects::StatusBar().SetIcon = [&](const std::string&, int32_t, const std::string&, float) { ++icons; };
    engine::Ref<ActorObject> other = Filed(DisplayPixesObject::OtherPlayerKind);
    Status(*other, 20, 30);
    EXPECT_TRUE(other->StatusGroup20A && other->StatusGroup20B);
    EXPECT_EQ(icons, 0);
    Status(*hero, 7, 30);
    EXPECT_EQ(icons, 1);
    Status(*hero, 26, 30);  // a type without an icon
    EXPECT_EQ(icons, 1);
    // The callback refers to the local counter and this fixture's destructor does not clear the
    // status bar, so it has to be emptied here.
    status_effects::StatusBar() = {};
}

}  // namespace
}  // namespace sceneevents

namespace sceneevents {
namespace {

TEST_F(EventsTest, ADirectionHeldWhileTheHeroIsBusyWaitsForIt) {
    hero->QueueStep(2, 11, 10);
    ASSERT_NE(hero->ActionState, ActorObject::Idle);
    // OnMessage is called directly instead of through Send, so no frame runs in between and the
    // hero is still busy with the step when the direction arrives.
    scene.controller->OnMessage(std::make_shared<MessageEnvelope>(scene_events::StepTowardKind, Value(), 4));
    EXPECT_EQ(WorldState::HeldDirection, 4);
    // The held direction is global and this fixture's destructor does not reset it. Left at 4, it
    // could steer the hero of a later test.
    WorldState::HeldDirection = -1;
}

// The command carries the position the hero is expected to stand at. The hero is at 10,10 facing
// 0, so an expected X of 3 is the only mismatch, and it alone must be enough to drop the command
// without marking it as seen.
TEST_F(EventsTest, AWalkCommandForAnotherPositionIsIgnored) {
    auto command = [](int32_t x) {
        const auto& k = scene_keys::Walk;
        auto t = std::make_shared<IntegerTable>();
        t->Set(k.ExpectedX, x);
        t->Set(k.ExpectedY, 10);
        t->Set(k.ExpectedDirection, 0);
        t->Set(k.TargetX, 14);
        t->Set(k.TargetY, 10);
        return Value::IntTable(t);
    };
    hero->Body.SetDirection(0);
    Send(0x1400, command(3));
    EXPECT_EQ(hero->ActionState, ActorObject::Idle);
    EXPECT_FALSE(WorldState::WalkCommandSeen);
}

}  // namespace
}  // namespace sceneevents

namespace sceneevents {
namespace {

// The message holds just the id, so the new looks must come from the record: Value17 becomes body
// layer 0, and a Value22 of 1 sets the first rank flag and not the second. The bag cells are
// cleared once, even though the actor is not the hero.
TEST_F(EventsTest, ALookChangeTakesTheRecordsLooksAndRank) {
    engine::Ref<ActorObject> actor = Filed(DisplayPixesObject::OtherPlayerKind);
    {
        auto map = session->MapInfo.Get();
        // The lock lives only in this block, so it is released before Send runs the handler.
        std::lock_guard lock(map->Monitor());
        auto record = map->CharactersByKey.Get(std::to_string(actor->Id));
        record->Value17 = 1002;
        record->Value22 = 1;
    }
    int bagCleared = 0;
    scene_events::Seams().ClearBagCells = [&] { ++bagCleared; };
    Send(0x8114, Value::UInt32(actor->Id));
    EXPECT_EQ(actor->Body.GetLayerId(0), 1002);
    EXPECT_TRUE(actor->RankFlagA);
    EXPECT_FALSE(actor->RankFlagB);
    EXPECT_EQ(bagCleared, 1);
}

}  // namespace
}  // namespace sceneevents

namespace sceneevents {
namespace {

// ShowStatusIcons is called directly, with no message. It has to be repeatable: each call brings
// the aura in line with the items in the record, adding one, keeping it or removing it.
TEST_F(EventsTest, WornGoods50103GivesOneItemAuraUntilTakenOff) {
    // A bare object stands in for the aura's prefab. The prefab is a global, so the last line of
    // the test clears it again.
    status_effects::AuraPrefab() = std::make_shared<engine::Prefab>("Aura", [] { return engine::GameObject::Create("Aura"); });
    engine::Ref<ActorObject> actor = Filed(DisplayPixesObject::OtherPlayerKind);
    auto map = session->MapInfo.Get();
    std::shared_ptr<InterCharacter> record;
    {
        std::lock_guard lock(map->Monitor());
        record = map->CharactersByKey.Get(std::to_string(actor->Id));
    }
    auto item = std::make_shared<InterStatRecord>();
    // Position -11 counts as worn. The table key used below, 1, stays the same throughout, so it
    // is the position that decides whether the aura shows.
    item->Position = -11;
    item->GoodsId = status_effects::AuraGoodsId;
    {
        std::lock_guard lock(record->Monitor());
        record->ExtraTableA.Set(1, item);
    }
    status_effects::ShowStatusIcons(*actor);
    engine::GameObject* aura = actor->ItemAura.get();
    ASSERT_NE(aura, nullptr);
    status_effects::ShowStatusIcons(*actor);
    EXPECT_EQ(actor->ItemAura.get(), aura);  // no second one
    // The table holds the same item object, so changing it here changes what the next call reads.
    item->Position = 3;                       // back in the bag
    status_effects::ShowStatusIcons(*actor);
    EXPECT_FALSE(actor->ItemAura);
    status_effects::AuraPrefab().reset();
}

}  // namespace
}  // namespace sceneevents

namespace sceneevents {
namespace {

// The description forms of the status types, with texts and bases of the test's own so that every
// part of a form shows where it stands.
TEST(StatusDescriptions, EachTypeTakesItsForm) {
    using status_effects::Describe;
    using status_effects::StatusEffect;
    status_effects::StatusTexts& texts = status_effects::Texts();
    // These are copies, not references, because the texts and bases are global and this test has
    // no fixture to restore them.
    const status_effects::StatusTexts kept = texts;
    const std::array<int32_t, 10> keptBases = status_effects::RangeBases();
    for (int32_t type = 0; type <= status_effects::MaxType; ++type) texts.Descriptions[static_cast<size_t>(type)] = "D" + std::to_string(type);
    texts.PairDescriptions = {"P", "Q"};
    texts.Attributes = {"A1", "A2", "A3", "A4", "A5"};
    texts.Unit = "u";
    texts.Separator = "|";
    texts.RangeSeparator = "~";
    texts.ClosingValueLabel = "max ";
    texts.TotalSuffix = " all";
    texts.ClosingDescription = "end";
    texts.DoubleTexts = {"X", "Y"};
    // The ten bases form five low and high pairs, one for each attribute, and are multiplied by
    // the effect's value. For type 21 with value 2, the first pair 1 and 2 gives 2~4 and the last
    // pair 9 and 10 gives 18~20.
    status_effects::RangeBases() = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        int32_t type, value;
        const char* text;
    };
    // Type 6 packs two numbers into one value: 0x0305 has 3 in the high byte, shown with P, and 5
    // in the low byte, shown with Q. Type 25 adds a closing line with the plain value, and type 19
    // adds a total and a closing text. Types 42 and 46 print neither their own description nor the
    // value 9.
    const Case cases[] = {
        {0, 5, "D0"},
        {8, 7, "D8 7 u"},
        {6, 0x0305, "D6|P 3 u|Q 5 u"},
        {21, 2, "D21|A1 2~4|A2 6~8|A3 10~12|A4 14~16|A5 18~20"},
        {22, 1, "D22|A1 1~2|A2 3~4|A3 5~6|A4 7~8|A5 9~10"},
        {25, 1, "D25|A1 1~2|A2 3~4|A3 5~6|A4 7~8|A5 9~10|max 1"},
        {19, 3, "D19|A1 3~6|A2 9~12|A3 15~18|A4 21~24|A5 27~30|3 all|end"},
        {42, 9, "X u Y u"},
        {46, 9, "X u Y u"},
    };
    // A failed EXPECT does not leave the test, so every case is tried and the globals are still
    // restored below.
    for (const Case& c : cases) EXPECT_EQ(Describe(StatusEffect{c.type, 10, c.value}), c.text) << c.type;
    texts = kept;
    status_effects::RangeBases() = keptBases;
}

}  // namespace
}  // namespace sceneevents
