// The arrival of an automatic task walk (0x8105), task markers (0x8203), the hero's notices (0x0D04)
// and action results (0x8118), the level-up's suggestions and indicator seams, the status rebuilt on
// creation, the player's item icons, and a cross cell shown on a display object of its own.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterSlotEntry.h"
#include "protocol/records/InterStatRecord.h"
#include "platform/engine/MessageTable.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "scene/EntityActions.h"
#include "scene/MapObjects.h"
#include "scene/SceneEventKeys.h"
#include "scene/StatusEffects.h"
#include "tests/scene_events/SceneEventsFixture.h"

namespace sceneevents {
namespace {

namespace keys = scene_keys;

// The interface root: records the local events the scene posts to it.
class UiSink : public engine::MonoBehaviour {
public:
    // Files OnMessage under the name GameGlobals::LocalEventEntry on top of the base's entries;
    // the table is what ties the scene's local events to this method, as nothing here calls it
    // directly.
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add(GameGlobals::LocalEventEntry, &UiSink::OnMessage);
    }
    void OnMessage(EnvelopePtr envelope) {
        // A null envelope is skipped. The data is narrowed to 32 bits so that the whole tuple
        // compares with plain int32 expectations.
        if (envelope) Posted.emplace_back(envelope->Kind, static_cast<int32_t>(envelope->Data.AsValue().AsInteger()), envelope->Param);
    }
    std::vector<std::tuple<int32_t, int32_t, int32_t>> Posted;  // kind, data, param
};

// Puts a recording interface root in GameGlobals::UiRoot before each test body, so that what the
// scene posts can be read back from sink->Posted.
class ArrivalTest : public EventsTest {
protected:
    ArrivalTest() {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("UiRoot");
        sink = root->AddComponent<UiSink>();
        GameGlobals::UiRoot = root;
    }
    // Runs before the EventsTest destructor, so the base tears down with no interface root set.
    ~ArrivalTest() override {
        GameGlobals::UiRoot = nullptr;
        // The tests store lambdas here that capture their own locals by reference. Those locals
        // are gone once the body returns, so the hooks must be emptied before anything else can
        // call them.
        scene_events::Tasks() = {};
        status_effects::StatusBar() = {};
    }
    // Handles one envelope at once, without a frame (an idle hero's frame ends any automatic walk).
    void Arrive() { scene_events::Handle(*scene.controller, MessageEnvelope(0x8105, Value())); }
    engine::Ref<UiSink> sink;
};

// The notice is a side effect of EntityActionFactory::Create, so the action it returns is ignored.
// Only a request whose source is the hero posts: 402 goes out with parameter 4, 406 with parameter
// 3.
TEST_F(ArrivalTest, TheHerosNoticesCarryTheKindAndItsTableParameter) {
    engine::Ref<ActorObject> other = Filed(DisplayPixesObject::OtherPlayerKind);
    EffectRequest request;
    request.Kind = 402;
    request.SourceId = other->Id;
    EntityActionFactory::Create(request);
    EXPECT_TRUE(sink->Posted.empty());  // another actor's action tells the interface nothing
    for (auto [kind, param] : {std::pair{402, 4}, std::pair{406, 3}}) {
        // Emptied in each pass, so the size check counts this kind's post alone: one notice, not
        // one more than before.
        sink->Posted.clear();
        request.Kind = kind;
        request.SourceId = HeroId;
        EntityActionFactory::Create(request);
        ASSERT_EQ(sink->Posted.size(), 1u) << kind;
        EXPECT_EQ(sink->Posted[0], std::make_tuple(scene_events::CueKind, kind, param));
    }
}

TEST_F(ArrivalTest, ActionResultsPostACueOnlyForSuccessesOf106And406) {
    struct Case {
        int32_t result, skill;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> posted;
    };
    // A result of 0 counts as success. Skill 106 then posts parameter 10 and skill 406 posts 3;
    // the same 106 with result 1 stays silent, and so does a successful 107, which has no cue.
    const std::vector<Case> cases{
        {0, 106, {{scene_events::CueKind, 106, 10}}},
        {0, 406, {{scene_events::CueKind, 406, 3}}},
        {1, 106, {}},
        {0, 107, {}},
    };
    for (const Case& c : cases) {
        sink->Posted.clear();
        Send(0x8118, Table({{keys::Result, Value::Int32(c.result)}, {keys::ResultSkill, Value::Int32(c.skill)}}));
        EXPECT_EQ(sink->Posted, c.posted) << c.result << " " << c.skill;
    }
}

TEST_F(ArrivalTest, AnArmedTaskStepUnderAutomaticPlayOnlyReadiesTheAttack) {
    WorldState::TaskStepArmed = true;
    WorldState::AutoPlayMode = 1;
    // Any value but 0 would do: it makes the arrival's reset of the latch visible.
    WorldState::ActionLatch = 3;
    int refreshes = 0;
    scene_events::Tasks().ClearModelRefresh = [&] { ++refreshes; };
    Arrive();
    EXPECT_EQ(WorldState::ActionLatch, 0);
    EXPECT_EQ(refreshes, 1);
    // The arrival uses the armed step up: the flag drops as AttackReady rises, and the task
    // panel's refresh hook has run once.
    EXPECT_FALSE(WorldState::TaskStepArmed);
    EXPECT_TRUE(WorldState::AttackReady);
}

TEST_F(ArrivalTest, ResolvingTheBodyModelClearsTheTaskPanelsRefreshFlag) {
    int refreshes = 0;
    scene_events::Tasks().ClearModelRefresh = [&] { ++refreshes; };
    // One call does both things checked below: it runs the ClearModelRefresh hook and stores the
    // model id in WorldState.
    hero->ResolveBodyModel(405);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(WorldState::BodyModelId, 405);
    // BodyModelId is global, so it is put back by hand; otherwise 405 would still be set when the
    // next test starts, unless the fixture resets it.
    WorldState::BodyModelId = 0;
}

TEST_F(ArrivalTest, OnlyTheFirstMatchingCharacterIsReachedAndANearTravelGoalStopsTheWalk) {
    // Two characters of the name the walk looks for: the table's first one answers.
    Filed(DisplayPixesObject::NpcKind, 11, 10, "Elder");
    // Both characters bear the same name, so it is the single cue, rather than two, that shows the
    // search ending at its first match.
    Filed(DisplayPixesObject::NpcKind, 12, 10, "Elder");
    WorldState::ActionTargetName = "Elder";
    // Values that differ from the cleared state, so the checks after Arrive() prove that the
    // arrival itself dropped the selection and the walk.
    WorldState::SelectedId = 5;
    WorldState::AutoWalking = true;
    std::vector<std::string> cues;
    scene_events::Tasks().PlayCue = [&](const std::string& name, engine::Vector3) { cues.push_back(name); };
    Arrive();
    EXPECT_EQ(cues, std::vector<std::string>{"Elder"});
    EXPECT_TRUE(WorldState::ActionTargetName.empty());
    EXPECT_EQ(WorldState::SelectedId, 0);
    EXPECT_FALSE(WorldState::AutoWalking);

    // With the task panel open on that character's task, no cue: the panel already shows it.
    WorldState::ActionTargetName = "Elder";
    // Stands in for the open panel: it answers true for the very name the walk is looking for.
    scene_events::Tasks().PanelTargets = [](const std::string& name) { return name == "Elder"; };
    Arrive();
    // Still the one cue of the first arrival, since the list is not cleared in between. The target
    // name is used up even when no cue plays.
    EXPECT_EQ(cues.size(), 1u);
    EXPECT_TRUE(WorldState::ActionTargetName.empty());
}

TEST_F(ArrivalTest, TheTravelGoalStopsTheWalkWithinTwoCellsOnly) {
    // The travel goal is compared on the map the session reports, so both names have to agree
    // before the distance matters.
    session->MapInfo.Get()->MapName = "meadow";
    WorldState::TravelMapName = "meadow";
    // The goal lies on a diagonal, with a positive difference in x and a negative one in y, so the
    // sign must not matter. With dx 3 it is at (+3, -3) and the walk goes on; with dx 2 it is at
    // (+2, -2) and the walk ends.
    for (auto [dx, walking] : {std::pair{3, true}, std::pair{2, false}}) {
        WorldState::AutoWalking = true;
        WorldState::AutoWalkX = hero->CellX + dx;
        WorldState::AutoWalkY = hero->CellY - dx;
        Arrive();
        EXPECT_EQ(WorldState::AutoWalking, walking) << dx;
    }
}

TEST_F(ArrivalTest, ReachingTheSelectedMonsterMakesItTheTarget) {
    engine::Ref<ActorObject> wolf = Filed(DisplayPixesObject::MonsterKind, 11, 10, "Wolf");
    // Selection ids are signed while actor ids are unsigned, hence the cast. The arrival has to
    // turn this id back into the actor that becomes the hero's target.
    WorldState::SelectedId = static_cast<int32_t>(wolf->Id);
    // A skill left waiting is dropped on arrival: the id must be back at 0 afterwards.
    WorldState::PendingSkillId = 9;
    WorldState::AutoFlagC = false;
    Arrive();
    EXPECT_EQ(hero->SelectedTarget.get(), wolf.get());
    EXPECT_TRUE(WorldState::AutoFlagC);
    EXPECT_EQ(WorldState::PendingSkillId, 0);
    WorldState::AutoFlagC = false;
}

TEST_F(ArrivalTest, TheTaskMarkerFollowsTheRecordsState) {
    engine::Ref<engine::GameObject> shared = engine::GameObject::Create("ActorShared");
    engine::Ref<tk2dSpriteCollection> sprites = shared->AddComponent<tk2dSpriteCollection>();
    // The shared collection holds just the two marker sprites, each 8 by 8 on a 16 by 8 texture,
    // so the marker's current sprite can be told by its name.
    std::vector<tk2dSpriteDefinition> definitions(2);
    definitions[0].name = std::string(SceneController::TaskOfferedSprite);
    definitions[1].name = std::string(SceneController::TaskDoneSprite);
    for (auto& d : definitions) d.width = d.height = 8;
    sprites->Build(std::make_shared<engine::Texture2D>(16, 8), std::move(definitions));
    WorldState::ActorShared = shared;

    engine::Ref<ActorObject> elder = Filed(DisplayPixesObject::NpcKind);
    // Carries the elder's own id, which is how the message reaches that actor. The same record
    // object is changed and sent again in each pass.
    auto record = Record(elder->Id, DisplayPixesObject::NpcKind, "Elder");
    // On this character the first part sprite serves as the task marker.
    tk2dBaseSprite* marker = elder->Parts[0].get();
    // State 1 shows the offered sprite, 10 the done sprite, and 3 hides the marker. The hidden
    // case comes last, so the marker has to go from shown to hidden instead of merely never
    // appearing; its sprite is not checked then.
    for (auto [state, shown, sprite] : {std::tuple{1, true, SceneController::TaskOfferedSprite},
                                        std::tuple{10, true, SceneController::TaskDoneSprite},
                                        std::tuple{3, false, std::string_view{}}}) {
        record->Value55 = state;
        Send(0x8203, Value::Record(record));
        EXPECT_EQ(marker->gameObject()->activeSelf(), shown) << state;
        if (shown) {
            EXPECT_EQ(marker->CurrentSprite()->name, sprite) << state;
        }
    }
}

TEST_F(ArrivalTest, ALevelUpShowsTheLevelAndSuggestsTheGoodsThePlayerMayNowUse) {
    auto player = session->GetPlayer();
    player->Level = 20;
    player->PlayerClassCode = 101;
    player->Value100 = 200;  // grade
    auto templates = std::make_shared<GoodsTemplateTable>();
    // A profession of 0 fits every player, as item 20100 shows; any other value must equal the
    // player's class code, here 101.
    auto define = [&](int32_t id, int32_t level, int32_t profession, int32_t use) {
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->Id = id;
        goods->LevelRequirement = level;
        goods->ClassRequirement = profession;
        goods->Value68Requirement = use;
        templates->Set(id, goods);
    };
    define(20100, 20, 0, 0);       // an item at exactly the level: suggested
    define(20200, 21, 0, 0);       // above the level
    define(20300, 10, 102, 0);     // another profession
    define(30050, 10, 101, 500);   // grade 200 takes a use value below 1000
    define(30060, 10, 101, 1500);  // ... but not above it
    define(30070, 10, 0, 0);       // nor a use value of 0
    session->SetGoodsTemplates(templates);
    int32_t position = 0;
    for (int32_t goods : {20100, 20200, 20300, 30050, 30060, 30070}) {
        auto item = std::make_shared<InterStatRecord>();
        item->GoodsId = goods;
        // The record's own position and its key in BagItems must be the same number, so the
        // counter moves on only in the Set call below.
        item->Position = position;
        // The bag is written under the player's monitor, which is held to the end of this pass
        // only.
        std::lock_guard lock(player->Monitor());
        player->BagItems.Set(position++, item);
    }
    std::vector<std::pair<int32_t, int32_t>> suggested;
    int32_t shownLevel = 0;
    scene_events::Seams().SuggestGoods = [&](int32_t goods, int32_t at) { suggested.emplace_back(goods, at); };
    scene_events::Seams().ShowLevel = [&](int32_t level) { shownLevel = level; };
    const auto& k = keys::ActionWithGains;
    // Skill 602 cast by the hero is the level-up. The message carries no level, so the 20 shown
    // comes from the player's own record.
    Send(0x8109, Table({{k.Caster, Value::UInt32(HeroId)}, {k.SkillId, Value::Int32(602)}, {k.Text, Value::Text("")},
                        {k.X, Value::Int32(0)}, {k.Y, Value::Int32(0)}, {k.TargetId, Value::UInt32(0)},
                        {k.Value, Value::Int32(0)}}));
    EXPECT_EQ(shownLevel, 20);
    // 30050 passes at bag position 3: level 10 is below 20, profession 101 matches and use 500 is
    // below 1000. A use of 0 keeps 30070 out but not 20100, so the use value does not count for
    // every item.
    EXPECT_EQ(suggested, (std::vector<std::pair<int32_t, int32_t>>{{20100, 0}, {30050, 3}}));

    // Another's level-up suggests nothing.
    suggested.clear();
    engine::Ref<ActorObject> other = Filed(DisplayPixesObject::OtherPlayerKind);
    // The same message with only the caster changed, so the caster's id alone decides whether
    // goods are suggested.
    Send(0x8109, Table({{k.Caster, Value::UInt32(other->Id)}, {k.SkillId, Value::Int32(602)}, {k.Text, Value::Text("")},
                        {k.X, Value::Int32(0)}, {k.Y, Value::Int32(0)}, {k.TargetId, Value::UInt32(0)},
                        {k.Value, Value::Int32(0)}}));
    EXPECT_TRUE(suggested.empty());
}

TEST_F(ArrivalTest, TheModeIndicatorTakesTheSpritesOfThePlayersMode) {
    std::vector<std::pair<std::string, std::string>> shown;
    scene_events::Seams().SetModeIndicator = [&](const std::string& a, const std::string& b) { shown.emplace_back(a, b); };
    auto player = session->GetPlayer();
    for (int32_t mode : {102, 101, 99}) {
        player->Value102 = mode;
        // The message is empty: the mode is read from the player's Value102, which therefore has
        // to be set before sending.
        Send(0x8116, Value());
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::pair(std::string(scene_events::ModeFirstSprite), scene_events::ModeSecondSprite(102)));
    EXPECT_EQ(shown[1], std::pair(std::string(scene_events::ModeFirstSpriteAlt), scene_events::ModeSecondSprite(101)));
    EXPECT_EQ(shown[2].second, "");  // another value leaves the second sprite
    // If both modes gave the same name, the two checks above could not tell them apart.
    EXPECT_NE(scene_events::ModeSecondSprite(102), scene_events::ModeSecondSprite(101));
}

TEST_F(ArrivalTest, AnotherPlayerArrivesWithTheStatusOfItsRecord) {
    auto record = Record(61, DisplayPixesObject::OtherPlayerKind, "Mira");
    auto entry = std::make_shared<InterSlotEntry>();
    entry->SlotValueA = 5;
    entry->SlotValueB = 30;
    // The status is only in the record, under key 5; no status message is sent, so the flag
    // checked at the end must come from the creation reading this table.
    record->SlotTable.Set(5, entry);
    File(record);
    // Goes through the scene's queue, unlike Arrive(), so the actor exists only after some frames
    // have run.
    scene.controller->EnqueueMessage(
        std::make_shared<MessageEnvelope>(SceneController::EntityArrivesKind, Value::Record(record)));
    Frames(4);
    ASSERT_NE(Actor(61), nullptr);
    EXPECT_TRUE(Actor(61)->StatusGroup5);
}

TEST_F(ArrivalTest, ItemIconsFollowTheGoodsAtThePlayersTwoIconPositions) {
    auto player = session->GetPlayer();
    auto wear = [&](int32_t goods, int32_t position) {
        auto item = std::make_shared<InterStatRecord>();
        item->GoodsId = goods;
        item->Position = position;
        std::lock_guard lock(player->Monitor());
        player->BagItems.Set(position, item);
    };
    wear(50104, keys::ItemIconPositions[0]);
    wear(50106, keys::ItemIconPositions[1]);
    // This item is owned, yet its icon id still ends up among the removed ones below, because -3
    // is not one of the two icon positions.
    wear(50105, -3);  // worn elsewhere: no icon
    std::vector<int32_t> restored, removed;
    status_effects::StatusBar().RestoreIcon = [&](const std::string&, int32_t id, const std::string&, float) {
        restored.push_back(id);
    };
    status_effects::StatusBar().RemoveIcon = [&](int32_t id) { removed.push_back(id); };
    // The call restores as well as removes. Of the ids 50103 to 50111, the two at the icon
    // positions are spared from removal: 50104 is restored, while 50106 is in neither list.
    status_effects::ClearStatusIcons();
    EXPECT_EQ(restored, std::vector<int32_t>{50104});
    EXPECT_EQ(removed, (std::vector<int32_t>{50103, 50105, 50107, 50108, 50109, 50110, 50111}));
}

TEST_F(ArrivalTest, ACrossCellOnItsOwnShowsAtItsCellUntilItsLastFrame) {
    // The sheet's part number must be the one given to Init below. Three entries of 1 make the
    // effect end on its third step.
    AddSheet(FrameAction::SheetName(409, 2), {1, 1, 1});
    auto part = std::make_shared<CrossCellEffect>();
    EffectRequest request;
    request.Kind = request.EffectCode = 409;
    request.CellX = 4;
    request.CellY = 6;
    part->Init(request, 2);
    part->Load();
    part->Begin();
    EffectDisplayObject* display = part->OwnDisplay.get();
    ASSERT_NE(display, nullptr);
    // The request names no entity, so the display is filed in the registry under id 0.
    EXPECT_EQ(WorldState::Registry->FindById(0), display);
    EXPECT_EQ(display->CellX, 4);
    EXPECT_EQ(display->CellY, 6);
    display->UpdatePosition();
    ASSERT_NE(part->Display.get(), nullptr);
    EXPECT_TRUE(part->Display->gameObject()->activeSelf());
    int steps = 0;
    // The part is asked before each step, so the display is not touched after the part has let go
    // of it. The limit of 10 keeps a part that never ends from hanging the test.
    while (part->IsRunning() && steps < 10) {
        // The time stays at 0, yet each call moves the effect on by one step.
        display->StepIfDue(0);
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(part->OwnDisplay.get(), nullptr);
    EXPECT_EQ(WorldState::Registry->FindById(0), nullptr);
}

}  // namespace
}  // namespace sceneevents
