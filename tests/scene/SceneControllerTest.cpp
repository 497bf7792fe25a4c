// The scene controller on its own: the drain's order, map load dropping what is queued, the loading
// sweep, pool filling, and the pending-entity rules, with a session whose character table the test fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "core/GameGlobals.h"
#include "core/loading/LoadEvents.h"
#include "platform/base/Timer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "protocol/PacketBuffer.h"
#include "platform/ui/UISlider.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterTextRecord.h"
#include "scene/MapObjects.h"
#include "core/map/MapView.h"
#include "data/ResourceLoader.h"
#include "platform/engine/PlayerPrefs.h"
#include "scene/EntityAction.h"
#include "scene/SceneController.h"
#include "scene/PlayerActor.h"
#include "scene/SceneEvents.h"
#include "scene/SheetSprites.h"
#include <chrono>
#include "tests/scene/SceneFixture.h"
#include "tests/support/protocol/SessionHarness.h"

namespace scenetest {
namespace {

// Records the kinds it drains; kind 1 enqueues kind 2 from inside the drain, kind 3 fails.
class RecordingController : public SceneController {
public:
    // Holds the kinds in the order the drain handed them over. A kind is noted before anything can
    // throw, so the failing one is listed too.
    std::vector<int32_t> handled;

protected:
    void HandleQueuedMessage(const MessageEnvelope& envelope) override {
        handled.push_back(envelope.Kind);
        // The follow-up joins the tail of the same queue while the drain is still running, so it
        // is handled after everything already waiting.
        if (envelope.Kind == 1) EnqueueMessage(std::make_shared<MessageEnvelope>(2, Value()));
        // Thrown after the kind is recorded and before the base call, so kind 3 reaches the test's
        // list but not the base handler.
        if (envelope.Kind == 3) throw std::runtime_error("bad payload");
        SceneController::HandleQueuedMessage(envelope);
    }
};

EnvelopePtr Envelope(int32_t kind, Value data = {}) { return std::make_shared<MessageEnvelope>(kind, std::move(data)); }

// Sets up a session, the map scene and one finished frame for each test. Record makes a character,
// File puts it into the session's map table and Arrive announces it. The three are separate so
// that a test can announce a character whose record is absent.
class ControllerTest : public SceneTest {
protected:
    // The base fixture has already made the registry and the sheet cache. The session becomes the
    // global one before the scene is built, and one frame runs so that tests begin with a scene
    // that has been stepped once.
    ControllerTest() {
        session = std::make_shared<GameSession>(&timers, ScrambleKeys::Defaults());
        GameGlobals::Session.Set(session);
        scene = scene_prefabs::BuildMapScene();
        Step();
    }
    // The session, the UI root, the sheet event and the effect pool are global or static and would
    // outlive the test. The handler is removed by the controller's address, so this has to happen
    // while the scene still holds the controller. The base destructor resets WorldState
    // afterwards.
    ~ControllerTest() override {
        GameGlobals::Session.Set(nullptr);
        GameGlobals::UiRoot = nullptr;
        LoadEvents::SheetDefinitionsReady.Remove(scene.controller.get());
        SceneController::EffectPool.clear();
    }
    // Makes a record at cell (3, 4) without health values and without filing it. Tests that care
    // about health or other fields set them before filing.
    std::shared_ptr<InterCharacter> Record(uint32_t id, int32_t kind, std::string name = "someone") {
        auto record = std::make_shared<InterCharacter>();
        record->Id = id;
        record->Kind = kind;
        record->Name = name;
        record->CellX = 3;
        record->CellY = 4;
        return record;
    }
    // The table is keyed by the id written in decimal, so id 8 goes under "8". The map's monitor
    // is held because the table is shared session state.
    void File(const std::shared_ptr<InterCharacter>& record) {
        auto map = session->MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set(std::to_string(record->Id.Get()), record);
    }
    // Only queues the announcement; nothing happens to it until a later Step drains the queue.
    void Arrive(const std::shared_ptr<InterCharacter>& record) {
        scene.controller->EnqueueMessage(Envelope(SceneController::EntityArrivesKind, Value::Record(record)));
    }

    // Declared before the session because the session is given a pointer to it. Members are
    // destroyed in reverse order, so the timers outlast the fixture's reference to the session.
    base::ManualTimerService timers;
    std::shared_ptr<GameSession> session;
    scene_prefabs::MapScene scene;
};

// Runs on the plain scene fixture with a bare controller, so neither a session nor the map prefabs
// take part.
TEST_F(SceneTest, TheDrainHandlesInOrderWithWhatHandlersAddAndGoesOnAfterAFailure) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Scene");
    engine::Ref<RecordingController> controller = object->AddComponent<RecordingController>();
    for (int32_t kind : {1, 3, 0x810B, 4}) controller->EnqueueMessage(Envelope(kind));
    Step();
    // Kind 2 was added while 1 was being handled, yet comes last because 3, 0x810B and 4 were
    // already queued. It is still handled in the same Step, and the exception from 3 does not keep
    // 0x810B from its turn.
    EXPECT_EQ(controller->handled, (std::vector<int32_t>{1, 3, 0x810B, 4, 2}));
    EXPECT_EQ(controller->SceneQueue->Count(), 0u);
    EXPECT_TRUE(log.Contains("bad payload", engine::Debug::Level::Error));
    Step();  // an empty queue: nothing more
    EXPECT_EQ(controller->handled.size(), 5u);
}

TEST_F(ControllerTest, MapLoadDropsWhatIsQueuedAndSweepsTheLoadingPanelOpen) {
    engine::Ref<engine::GameObject> ui = engine::GameObject::Create("UiRoot");
    engine::Ref<engine::GameObject> overlay = engine::GameObject::Create("Overlay");
    overlay->transform()->SetParent(ui->transform(), false);
    engine::Ref<engine::GameObject> panelObject = engine::GameObject::Create("LoadingPanel");
    panelObject->transform()->SetParent(overlay->transform(), false);
    engine::Ref<UIPanel> panel = panelObject->AddComponent<UIPanel>();
    panel->SetClipRange({0, 0, 800, 480});
    // The controller is not handed the panel; the test only makes it reachable through the global
    // root, as LoadingPanel below Overlay.
    GameGlobals::UiRoot = ui;

    // No frame runs between these arrivals and the map load, so all three are still queued when it
    // comes.
    for (uint32_t id : {7u, 8u, 9u}) Arrive(Record(id, 502));
    // Goes straight to OnMessage instead of through EnqueueMessage, so its effects are checked
    // before any frame has run.
    scene.controller->OnMessage(Envelope(SceneController::MapLoadKind, Value::Text("Hero")));
    EXPECT_EQ(scene.controller->SceneQueue->Count(), 0u);
    EXPECT_EQ(scene.controller->SessionText, "Hero");
    // The clip range starts at -610 and moves 20 to the right each frame. After 1 frame it is
    // -590, after 30 frames -610 + 600 = -10, and after 31 frames 10. The last two frames of the
    // loop show that it stops there.
    EXPECT_FLOAT_EQ(panel->clipRange().x, -610);
    std::vector<float> xs;
    for (int i = 0; i < 33; ++i) {
        Step();
        xs.push_back(panel->clipRange().x);
    }
    EXPECT_FLOAT_EQ(xs.front(), -590);
    EXPECT_FLOAT_EQ(xs[29], -10);
    EXPECT_FLOAT_EQ(xs[30], 10);
    EXPECT_FLOAT_EQ(xs.back(), 10);
    EXPECT_TRUE(scene.controller->PendingEntityIds.empty());  // none of the dropped arrivals was handled
}

// Id 7 is announced but not filed, while 8 and 9 have records. Pending ids are served from the
// front, so one id without a record holds up those behind it until it leaves.
TEST_F(ControllerTest, PendingIdsWaitInOrderAndLeaveWithoutEntities) {
    auto missing = Record(7, 502);
    auto wolf = Record(8, 502);
    auto self = Record(9, 999);
    File(wolf);
    File(self);
    Arrive(missing);
    Arrive(wolf);
    Arrive(wolf);  // announced twice, pending once
    Step();
    EXPECT_EQ(scene.controller->PendingEntityIds, (std::vector<uint32_t>{7, 8}));
    Frames(5);
    EXPECT_EQ(Actor(8), nullptr);  // blocked behind the id whose record never came

    // A leave for an id that has no entity still takes it off the pending list, which is what
    // frees the wolf behind it.
    scene.controller->EnqueueMessage(Envelope(SceneController::EntityLeavesKind, Value::UInt32(7)));
    Step();
    Step();
    ASSERT_NE(Actor(8), nullptr);
    EXPECT_EQ(Actor(8)->CellX, 3);

    Arrive(self);  // the player's own record: nothing is made and the id goes
    Frames(3);
    EXPECT_TRUE(scene.controller->PendingEntityIds.empty());
    EXPECT_EQ(WorldState::Registry->FindById(9), nullptr);
}

// The player's name must occur in the companion's name, but not at its start. "Wolf of Kai" has it
// at index 8 and is owned; "Kai's wolf" has it at index 0 and is not; "Wolf" lacks it.
TEST_F(ControllerTest, ACompanionIsOwnedWhenThePlayersNameFollowsItsFirstCharacter) {
    session->GetPlayer()->Name = "Kai";
    struct Case {
        uint32_t id;
        const char* name;
        bool owned;
    };
    const Case cases[] = {{21, "Kai's wolf", false}, {22, "Wolf of Kai", true}, {23, "Wolf", false}};
    for (const Case& c : cases) {
        File(Record(c.id, 504, c.name));
        Arrive(Record(c.id, 504, c.name));
    }
    Frames(6);
    for (const Case& c : cases) {
        ASSERT_NE(Actor(c.id), nullptr) << c.name;
        EXPECT_EQ(Actor(c.id)->CompanionOwned, c.owned) << c.name;
        EXPECT_EQ(Actor(c.id)->PlateOffset, 30);
        // Holds for the companion that is owned as well as for the two that are not.
        EXPECT_FALSE(Actor(c.id)->CanBeSelected(false, false));
    }
}

// A maximum of zero means the record carries no health, so a current value of zero must not count
// as death. With a maximum of 10 the same zero does.
TEST_F(ControllerTest, ARecordWithoutHealthLeavesTheBarAndOneAtZeroDies) {
    auto calm = Record(31, 502);
    auto fallen = Record(32, 502);
    fallen->BarAMax = 10;
    fallen->BarACurrent = 0;
    File(calm);
    File(fallen);
    Arrive(calm);
    Arrive(fallen);
    Frames(4);
    ASSERT_NE(Actor(31), nullptr);
    ASSERT_NE(Actor(32), nullptr);
    EXPECT_EQ(Actor(31)->HealthMax, 0);
    EXPECT_EQ(Actor(31)->ActionState, ActorObject::Idle);
    // Passes both when no bar was made and when one exists but is switched off.
    EXPECT_FALSE(Actor(32)->HealthBar && Actor(32)->HealthBar->gameObject()->activeSelf());
    EXPECT_EQ(Actor(32)->ActionState, ActorObject::Dead);
}

// Filling is spread over frames: 50 actors and 20 effects need 70 of them. The first Step and the
// 75 frames after it leave a few to spare.
TEST_F(ControllerTest, FillPoolsMakesFiftyActorsAndTwentyEffectsOneAFrame) {
    scene.controller->FillPools();
    Step();
    // Shows that the call does not fill the pool at once; the bound of two leaves room for one
    // object made by the call itself and one by the frame.
    EXPECT_LE(scene.controller->ActorPool.size(), 2u);
    Frames(75);
    EXPECT_EQ(scene.controller->ActorPool.size(), 50u);
    EXPECT_EQ(SceneController::EffectPool.size(), 20u);
    for (const auto& object : scene.controller->ActorPool) {
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->activeSelf());
        // Waiting actors are switched off and parked under the pool root, so they take no part in
        // the scene.
        EXPECT_EQ(object->transform()->parent().get(), scene.poolRoot->transform());
    }
    // Taking an effect shortens the pool from 20 to 19, and the object handed out is already
    // active.
    engine::Ref<engine::GameObject> effect = SceneController::TakeEffectObject();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(SceneController::EffectPool.size(), 19u);
    SceneController::ReturnEffectObject(effect.get());
    EXPECT_EQ(SceneController::EffectPool.size(), 20u);
    // Unlike the waiting actors above, an effect object stays active after it goes back to the
    // pool.
    EXPECT_TRUE(effect->activeSelf());
}

// Both professions send the same two packets on entry; only 102 sends 0x3250 once the delay has
// passed.
TEST_F(ControllerTest, FirstEntryAsksForItsFollowUpsAndTheCastersActionComesLater) {
    struct Case {
        int32_t profession;
        bool action;
    };
    for (const Case c : {Case{102, true}, Case{101, false}}) {
        SCOPED_TRACE(c.profession);
        std::vector<int32_t> sent;
        std::mutex sentLock;
        // The tap refers to this pass's local list and lock, so it must be taken off before they
        // go out of scope at the end of the loop body.
        session->SetPacketTap([&](const PacketBuffer& packet) {
            std::lock_guard lock(sentLock);
            sent.push_back(testsupport::OpcodeOf(packet.Data()));
        });
        auto player = session->GetPlayer();
        player->PlayerClassCode = c.profession;
        player->Id = 1;
        player->CellX = 6;
        player->CellY = 7;
        // Makes the entry count as a first one. The second pass would otherwise start with the
        // flag left set by the first.
        WorldState::SceneReady = false;
        auto map = session->MapInfo.Get();
        map->MapName = "meadow";
        scene.controller->EnqueueMessage(Envelope(SceneController::MapEntryKind, Value::Record(map)));
        Step();
        ASSERT_TRUE(WorldState::SceneReady);
        ASSERT_NE(WorldState::Hero, nullptr);
        EXPECT_EQ(WorldState::Hero->CellX, 6);
        {
            std::lock_guard lock(sentLock);
            // Compares the whole list, so both the order of the two packets and the absence of any
            // other right after the entry are checked.
            EXPECT_EQ(sent, (std::vector<int32_t>{0x3F86, 0x3FEB}));
        }
        Frames(50);  // 1.5 s and a little
        std::lock_guard lock(sentLock);
        // Counts one opcode instead of comparing the list, so other packets sent during the wait
        // do not matter.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x3250), c.action ? 1 : 0);
        session->SetPacketTap(nullptr);
    }
}

// Reaching the limit does not stop an arrival: the actor is still made, but with its marker and
// name label hidden, and its id goes into Hidden instead of Shown.
TEST_F(ControllerTest, PlayersBeyondTheVisibleLimitArriveHiddenAndLeaveFromTheHiddenSet) {
    // With room for one player, 41 arrives first and is shown, and 42 is over the limit.
    WorldState::VisibleLimit = 1;
    for (uint32_t id : {41u, 42u}) {
        File(Record(id, 501, "player" + std::to_string(id)));
        // The announcement carries the default name "someone" while the filed record has the real
        // one. The announcement serves to give the id; the actor's data is read from the map
        // table.
        Arrive(Record(id, 501));
    }
    Frames(4);
    ASSERT_NE(Actor(41), nullptr);
    ASSERT_NE(Actor(42), nullptr);
    EXPECT_FALSE(Actor(41)->MarkerHidden);
    EXPECT_TRUE(Actor(42)->MarkerHidden);
    EXPECT_FALSE(Actor(42)->NameLabel->gameObject()->activeSelf());
    EXPECT_TRUE(WorldState::Registry->Shown.Contains(41));
    EXPECT_TRUE(WorldState::Registry->Hidden.Contains(42));

    // A hidden player's leave must clear it from Hidden and leave the shown player's entry alone.
    scene.controller->EnqueueMessage(Envelope(SceneController::EntityLeavesKind, Value::UInt32(42)));
    Step();
    EXPECT_TRUE(WorldState::Registry->Shown.Contains(41));
    EXPECT_FALSE(WorldState::Registry->Hidden.Contains(42));
    // The limit is shared by the whole scene, so it is put back for whatever runs next.
    WorldState::VisibleLimit = 0;
}

TEST_F(ControllerTest, AMapLabelIsPlacedAtItsCellAsItArrives) {
    // Cell x 0 never blinks, so its place cannot wait for a blink.
    struct Case {
        int32_t x, y;
    };
    for (const Case& c : {Case{4, 3}, Case{0, 3}, Case{0, 0}, Case{7, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto record = std::make_shared<InterTextRecord>();
        record->TextB = "Mill";
        // The label's cell travels in Value1 and Value2 and its text in TextB.
        record->Value1 = c.x;
        record->Value2 = c.y;
        scene.controller->EnqueueMessage(Envelope(SceneController::MapLabelKind, Value::Record(record)));
        Step();
        engine::Transform* parent = scene.view->TileParent.get();
        ASSERT_GE(parent->childCount(), 1);
        // Labels from earlier passes stay under the same parent, so the newest one is its last
        // child.
        engine::Ref<MapLabel> label = parent->GetChild(parent->childCount() - 1)->gameObject()->GetComponent<MapLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->LabelText->text(), "Mill");
        EXPECT_EQ(label->LabelCellX, c.x);
        EXPECT_EQ(label->LabelCellY, c.y);
        const engine::Vector3 at = label->transform()->localPosition();
        // A cell is 48 wide and 32 high, and rows run downwards, hence the minus sign on y. Cell
        // (4, 3) lands at (192, -96), with z fixed at -0.5.
        EXPECT_FLOAT_EQ(at.x, 48.0f * c.x);
        EXPECT_FLOAT_EQ(at.y, -32.0f * c.y);
        EXPECT_FLOAT_EQ(at.z, -0.5f);
    }
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// A stored 2 means off and must survive loading. A setting with no stored value comes up on and is
// written back as 1.
TEST_F(ControllerTest, DisplaySettingsKeepAnOffValueAndWriteMissingOnes) {
    engine::PlayerPrefs::SetInt("scene.quality4", 2);
    // Cleared so that the settings are read again even if an earlier load in this process had set
    // the flag.
    WorldState::SettingsLoaded = false;
    WorldState::LoadDisplaySettings();
    EXPECT_TRUE(WorldState::ShowQuality1);
    EXPECT_FALSE(WorldState::ShowQuality4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("scene.quality4"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("scene.quality1"), 1);
    EXPECT_EQ(WorldState::VisibleLimit, 50);
    EXPECT_TRUE(WorldState::SettingsLoaded);
    WorldState::VisibleLimit = 0;
}

// Leaving a map drops that map's sheet store and releases its queued actions, but the shared store
// lives on, so the next entry finds the same object instead of building another.
TEST_F(ControllerTest, ASecondEntryKeepsTheSharedSheetStoreAndReleasesTheActions) {
    // Counts Release calls in the test's own variable, which can still be read after the queue has
    // let go of the action.
    struct Counting : EntityAction {
        explicit Counting(int& released) : released_(released) {}
        void Release() override { ++released_; }
        int& released_;
    };
    int released = 0;
    // Starts from no shared store, so the one found after the first entry was made by that entry.
    WorldState::SharedSheetStore.reset();
    session->GetPlayer()->PlayerClassCode = 103;
    WorldState::EnterScene("meadow", 0, 0, nullptr, 2, 2);
    std::shared_ptr<FrameSheetStore> shared = WorldState::SharedSheetStore;
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->Sheets->empty());  // profession 103 keeps no sheets ready
    WorldState::ActionQueue->Add(std::make_shared<Counting>(released));

    WorldState::ClearMap(false);
    // Exactly one: the action must be released, and not twice.
    EXPECT_EQ(released, 1);
    EXPECT_EQ(WorldState::SheetStore, nullptr);
    WorldState::EnterScene("meadow", 0, 0, nullptr, 3, 3);
    // Compares the pointers, so an equal but newly built store would fail here.
    EXPECT_EQ(WorldState::SharedSheetStore, shared);
    EXPECT_NE(WorldState::SheetStore, nullptr);
    EXPECT_TRUE(WorldState::ActionQueue->Actions.empty());
    // The start position is the centre of the cell in pixels: for cell (3, 3), 144 + 24 = 168
    // across and 96 + 16 = 112 down.
    EXPECT_EQ(WorldState::StartPixelX, 3 * 48 + 24);
    EXPECT_EQ(WorldState::StartPixelY, 3 * 32 + 16);
    WorldState::ClearMap(false);
    WorldState::SharedSheetStore.reset();
}

TEST_F(ControllerTest, AMapNameThatIsNoPlainNameLoadsNoGrid) {
    // Slashes and dots would lead out of the maps' folder if the name were put into a load path,
    // so the name is refused with a warning and no grid loader is made.
    WorldState::EnterScene("../../etc/passwd", 0, 0, nullptr, 1, 1);
    EXPECT_EQ(WorldState::GridLoader, nullptr);
    EXPECT_TRUE(log.Contains("map name refused", engine::Debug::Level::Warning));
    // Other loads (the scene's shared sheets) may be queued; none of them is for the refused name.
    for (const auto& request : ResourceLoader::LocalLoadRequests) EXPECT_EQ(request->Url.find("passwd"), std::string::npos) << request->Url;
    WorldState::ClearMap(false);
    WorldState::SharedSheetStore.reset();
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// A character of kind 500 takes its task marker from Value55: 1 shows the offered sprite, 10 the
// done sprite, and 0 switches the marker off.
TEST_F(ControllerTest, NonPlayerCharactersShowTheirTaskMarkerByState) {
    engine::Ref<engine::GameObject> shared = engine::GameObject::Create("EffectSprites");
    engine::Ref<tk2dSpriteCollection> sprites = shared->AddComponent<tk2dSpriteCollection>();
    // An 8 by 4 texture cut into two 4 by 4 sprites side by side. The names matter here because
    // the marker is checked by sprite name.
    sprites->Build(std::make_shared<engine::Texture2D>(8, 4),
                   {{"task_offered", 0, 0, 4, 4, {2, 2}}, {"task_done", 4, 0, 4, 4, {2, 2}}});
    WorldState::ActorShared = shared;
    struct Case {
        uint32_t id;
        int32_t state;
        bool shown;
        const char* sprite;
    };
    const Case cases[] = {{61, 1, true, "task_offered"}, {62, 10, true, "task_done"}, {63, 0, false, ""}};
    for (const Case& c : cases) {
        auto npc = Record(c.id, 500);
        npc->Value55 = c.state;
        File(npc);
        Arrive(npc);
    }
    Frames(5);
    for (const Case& c : cases) {
        ASSERT_NE(Actor(c.id), nullptr);
        tk2dBaseSprite* marker = Actor(c.id)->Parts[0].get();
        EXPECT_EQ(marker->gameObject()->activeSelf(), c.shown) << c.state;
        // A marker that is switched off may carry whatever sprite it had, so its name is checked
        // only when it is shown.
        if (c.shown) {
            EXPECT_EQ(marker->CurrentSprite()->name, c.sprite);
        }
    }
    WorldState::ActorShared = nullptr;
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Value17 names the goods. With a definition, as for 19007, the model is its IconId at full scale;
// without one, as for 5555, model 1 is used at half scale.
TEST_F(ControllerTest, GoodsOnTheGroundTakeTheirDefinitionsModelAndScale) {
    auto templates = session->GetGoodsTemplates();
    {
        auto potion = std::make_shared<InterGoodsTemplate>();
        potion->Id = 19007;
        potion->IconId = 321;
        // The templates are shared session state, so they are written under their monitor. The
        // surrounding block lets the lock go before any frame runs.
        std::lock_guard lock(templates->Monitor());
        templates->Set(19007, potion);
    }
    struct Case {
        uint32_t id;
        int32_t goods;
        int32_t model;
        float scale;
    };
    const Case cases[] = {{71, 19007, 321, 1.0f}, {72, 5555, 1, 0.5f}};
    for (const Case& c : cases) {
        auto record = Record(c.id, 503, "");
        record->Value17 = c.goods;
        File(record);
        Arrive(record);
    }
    Frames(4);
    for (const Case& c : cases) {
        auto* goods = dynamic_cast<AnimatedMapObject*>(WorldState::Registry->FindById(c.id));
        ASSERT_NE(goods, nullptr) << c.goods;
        EXPECT_EQ(goods->ModelId, c.model);
        EXPECT_FLOAT_EQ(goods->PlaceScale, c.scale);
        // The records were filed with an empty name, so the fallback name is shown.
        EXPECT_EQ(goods->DisplayName, "goods");
        EXPECT_EQ(goods->CellX, 3);
    }
    // Leaving puts it back in the ground pool; the next one takes it from there.
    engine::GameObject* first = WorldState::Registry->FindById(71)->gameObject();
    scene.controller->EnqueueMessage(Envelope(SceneController::EntityLeavesKind, Value::UInt32(71)));
    Step();
    ASSERT_EQ(scene.controller->ObjectPool.size(), 1u);
    EXPECT_FALSE(first->activeSelf());
    File(Record(73, 503, "Coin"));
    Arrive(Record(73, 503, "Coin"));
    Frames(2);
    ASSERT_NE(WorldState::Registry->FindById(73), nullptr);
    // The same address shows that the coin took the pooled object; it must also have been switched
    // on again, as waiting objects are inactive.
    EXPECT_EQ(WorldState::Registry->FindById(73)->gameObject(), first);
    EXPECT_TRUE(first->activeSelf());
}

// Only kind 502 adds its level, and the number in brackets follows only when it is not zero.
// Markup inside a name is stripped, as "[b]Boar[/b]" becomes "Boar Lv.2", and a title goes in
// front, as in "Old - Spirit".
TEST_F(ControllerTest, ArrivalsShowTheirKindsNamePlate) {
    struct Case {
        uint32_t id;
        int32_t kind;
        const char* name;
        int32_t level, number, pk;
        const char* title;
        const char* text;
        int32_t colour;
        int32_t shownColour;  // the label's; NPCs show the record's own colour (white without one)
    };
    const Case cases[] = {
        {81, 502, "Wolf", 7, 3, 0, "", "Wolf Lv.7[c8c8c8](3)[-]", 0xFF9922, 0xFF9922},
        {82, 502, "[b]Boar[/b]", 2, 0, 0, "", "Boar Lv.2", 0xFF9922, 0xFF9922},
        {83, 507, "Shade", 4, 0, 0, "", "Shade", 0xFF9922, 0xFFFFFF},
        {84, 500, "Elder", 0, 0, 0, "", "Elder", 0x00FF00, 0xFFFFFF},
        {85, 505, "Spirit", 0, 0, 0, "Old", "Old - Spirit", 0x00FFFF, 0x00FFFF},
        {86, 501, "Brina", 9, 0, 250, "", "Brina", 0xFF0000, 0xFF0000},
        {87, 501, "Corin", 9, 0, 150, "", "Corin", 0xFFFF00, 0xFFFF00},
    };
    for (const Case& c : cases) {
        auto record = Record(c.id, c.kind, c.name);
        record->Level = c.level;
        record->Value23 = c.number;
        record->Value64 = c.pk;
        record->ExtraTextC = c.title;
        File(record);
        Arrive(record);
    }
    // Seven cases give eight frames, so the wait grows by itself when a row is added to the table.
    Frames(static_cast<int>(std::size(cases)) + 1);
    for (const Case& c : cases) {
        ActorObject* actor = Actor(c.id);
        ASSERT_NE(actor, nullptr) << c.name;
        EXPECT_EQ(actor->NameLabel->text(), c.text) << c.name;
        EXPECT_EQ(actor->NameColour, c.colour) << c.name;
        const engine::Color shown = actor->NameLabel->color();
        // Packs the label's colour back into 0xRRGGBB. Adding 0.5 rounds each channel, since 0x99
        // stored as a fraction may come back as 152.99 and would be cut to 152.
        EXPECT_EQ(static_cast<int32_t>(shown.r * 255 + 0.5f) << 16 | static_cast<int32_t>(shown.g * 255 + 0.5f) << 8 |
                      static_cast<int32_t>(shown.b * 255 + 0.5f),
                  c.shownColour)
            << c.name;
    }
    // The name turns red somewhere above 150 and at 250 at the latest; at 150 it is only yellow
    // and the flag stays off.
    EXPECT_TRUE(Actor(86)->RedName);
    EXPECT_FALSE(Actor(87)->RedName);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// The steps that reach the hero, the task panel and the interface: map entry, change and leave,
// arrivals and departures of the hero's target.
class StepsTest : public ControllerTest {
protected:
    // Gives the player an identity, a cell and full health, then replaces the task panel's and the
    // interface's hooks with counters, so no real panel is needed to see that a step called them.
    StepsTest() {
        auto player = session->GetPlayer();
        player->Id = 1;
        player->Name = "Kai";
        player->CellX = 6;
        player->CellY = 7;
        player->BarAMax = 100;
        player->BarACurrent = 100;
        scene_events::Tasks().HideTargetMarker = [this] { ++markerHidden; };
        scene_events::Tasks().ClearEntries = [this] { ++entriesCleared; };
        scene_events::Tasks().ClearBusy = [this] { ++busyCleared; };
        scene_events::Seams().LeaveMap = [this] { ++mapsLeft; };
        scene_events::Seams().ShowTargetPanel = [this](uint32_t id) { panelShows.push_back(id); };
    }
    // The hooks capture this fixture and must be gone before it is. The banner, its name and owner
    // and the entry time are static, and a leftover entry time would keep the next test's entry
    // from being stamped.
    ~StepsTest() override {
        scene_events::Seams() = {};
        scene_events::Tasks() = {};
        SceneController::StatusEffectName.clear();
        SceneController::StatusEffectOwner = 0;
        if (engine::GameObject* banner = SceneController::StatusEffectObject.get()) engine::Object::Destroy(banner);
        SceneController::StatusEffectObject = nullptr;
        SceneController::EnterTime = {};
        WorldState::ClearMap(false);
    }
    // Whether this is a first entry or a map change depends on WorldState::SceneReady. Calling it
    // twice makes the second a change; clearing the flag in between makes it a first entry again.
    void Enter() {
        auto map = session->MapInfo.Get();
        map->MapName = "meadow";
        scene.controller->EnqueueMessage(Envelope(SceneController::MapEntryKind, Value::Record(map)));
        Step();
    }
    // Looked up afresh on each call, because an entry can replace the hero. Null when there is no
    // hero or it is not a PlayerActor.
    PlayerActor* Hero() const { return dynamic_cast<PlayerActor*>(WorldState::Hero.get()); }

    int markerHidden = 0, entriesCleared = 0, busyCleared = 0, mapsLeft = 0;
    std::vector<uint32_t> panelShows;
};

// Objects are pooled, so a reference to the wolf's object would still be alive after the wolf has
// left and would then point at the boar. The target must therefore be dropped when the entity
// leaves.
TEST_F(StepsTest, ARemovedTargetIsNoTargetOnceItsObjectComesBackAsAnotherArrival) {
    Enter();
    ASSERT_NE(Hero(), nullptr);
    File(Record(8, 502, "Wolf"));
    Arrive(Record(8, 502));
    Frames(2);
    ASSERT_NE(Actor(8), nullptr);
    engine::GameObject* wolfObject = Actor(8)->gameObject();
    Hero()->SelectedTarget = engine::Ref<DisplayPixesObject>(Actor(8));

    scene.controller->EnqueueMessage(Envelope(SceneController::EntityLeavesKind, Value::UInt32(8)));
    Step();
    File(Record(9, 502, "Boar"));
    Arrive(Record(9, 502));
    Frames(2);
    ASSERT_NE(Actor(9), nullptr);
    ASSERT_EQ(Actor(9)->gameObject(), wolfObject);  // the pooled object lives on as the boar
    EXPECT_EQ(Hero()->SelectedTarget.get(), nullptr);
}

// The name is remembered across the loss of the target. Corin arrives first and is passed over;
// Brina matches, becomes the target and has the target panel shown once.
TEST_F(StepsTest, ACharacterOfTheLastTargetsNameBecomesTheTargetOnArrival) {
    Enter();
    ASSERT_NE(Hero(), nullptr);
    WorldState::LastTargetName = "Brina";
    for (auto [id, name] : {std::pair{11u, "Corin"}, std::pair{12u, "Brina"}}) {
        File(Record(id, 501, name));
        Arrive(Record(id, 501));
    }
    Frames(3);
    ASSERT_NE(Actor(12), nullptr);
    EXPECT_EQ(Hero()->SelectedTarget.get(), Actor(12));
    EXPECT_EQ(panelShows, (std::vector<uint32_t>{12}));
}

TEST_F(StepsTest, MapLeaveAsksTheInterfaceToCloseTheMapsWindows) {
    // Set directly, without records, because the leave only has to empty the list.
    scene.controller->PendingEntityIds = {4, 5};
    scene.controller->EnqueueMessage(Envelope(SceneController::MapLeaveKind));
    Step();
    EXPECT_EQ(mapsLeft, 1);
    EXPECT_TRUE(scene.controller->PendingEntityIds.empty());
}

TEST_F(StepsTest, AMapChangeHidesTheMarkerCancelsTheWalkAndClearsThePickerAndTheActions) {
    // Reports itself as running for good, so the queue cannot be found empty merely because the
    // action came to its end.
    struct Running : EntityAction {
        bool IsRunning() const override { return true; }
    };
    Enter();
    const auto firstEntry = SceneController::EnterTime;
    EXPECT_NE(firstEntry, std::chrono::system_clock::time_point{});
    EXPECT_EQ(markerHidden, 1);
    EXPECT_EQ(entriesCleared, 0);
    // Gives the old hero a walk to cancel; without one the marker would be hidden only by the
    // entry itself.
    Hero()->WalkTo(20, 20);
    WorldState::ActionQueue->Add(std::make_shared<Running>());

    Enter();
    EXPECT_EQ(markerHidden, 2 + 1);  // the entry's and the old hero's cancel
    EXPECT_EQ(entriesCleared, 1);
    EXPECT_EQ(SceneController::EnterTime, firstEntry);  // only the first entry stamps the time
    EXPECT_TRUE(WorldState::ActionQueue->Actions.empty());
    ASSERT_NE(Hero(), nullptr);
    // A goal of -1 means there is none, so the walk to (20, 20) was not carried over.
    EXPECT_EQ(Hero()->GoalX, -1);
}

// The flag is cleared by the last follow-up, which falls between the 50th and the 100th frame;
// checking at 50 shows that it does not go with the first.
TEST_F(StepsTest, TheFollowUpsEndByClearingTheTaskPanelsBusyFlag) {
    Enter();
    Frames(50);  // 1.5 s: the first follow-up
    EXPECT_EQ(busyCleared, 0);
    Frames(50);
    EXPECT_EQ(busyCleared, 1);
}

// Riding 1 and 2 both mount the hero, and 2 also selects the second pose. The bonus of 7 is set in
// every case but is taken only in the last, where it shortens the tick from 40 to 40 - 7 = 33.
TEST_F(StepsTest, TheEnteredHeroTakesItsRidingPoseSpeedBonusAndSheets) {
    struct Case {
        int32_t riding, profession, bonus;
        bool mounted, secondPose, hasBonus;
        int32_t tick;
    };
    const Case cases[] = {
        {0, 101, 7, false, false, false, 40},
        {1, 101, 7, true, false, false, 40},
        {2, 100, 7, true, true, true, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.riding);
        WorldState::SceneReady = false;
        auto player = session->GetPlayer();
        player->Value103 = c.riding;
        player->PlayerClassCode = c.profession;
        player->Value17 = 1001;  // body
        session->Settings3F48A[2].store(c.bonus);
        Enter();
        PlayerActor* hero = Hero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->IsMounted, c.mounted);
        EXPECT_EQ(hero->AltWalkPose, c.secondPose);
        EXPECT_EQ(hero->HasSpeedBonus, c.hasBonus);
        if (c.hasBonus) {
            EXPECT_EQ(hero->SpeedBonus, c.bonus);
        }
        // A step from cell (6, 7) to its neighbour (7, 7); the tick interval is read once this
        // step is queued.
        hero->QueueStep(2, 7, 7);
        EXPECT_EQ(hero->TickInterval, c.tick);
        // The walk sheets wait in the cache before the first step asks for them.
        EXPECT_NE(hero->Body.Layers[0][10], nullptr);
    }
}

// The first session leaves a mounted hero behind, and the new session's record says on foot. The
// hero must follow the new record and not keep the old state.
TEST_F(StepsTest, AnEntryAfterAReconnectPlacesTheHeroByTheNewSessionsRecord) {
    session->GetPlayer()->Value103 = 1;  // riding
    Enter();
    ASSERT_TRUE(Hero()->IsMounted);
    auto next = std::make_shared<GameSession>(&timers, ScrambleKeys::Defaults());
    next->GetPlayer()->Id = 1;
    next->GetPlayer()->Value103 = 0;  // on foot now
    // Both references have to change: the scene reads the global session, while Enter takes its
    // map from the fixture's.
    GameGlobals::Session.Set(next);
    session = next;
    WorldState::SceneReady = false;  // the reconnect's entry is a first entry
    Enter();
    ASSERT_NE(Hero(), nullptr);
    EXPECT_FALSE(Hero()->IsMounted);
}

// The record is filed under the player's own id and not announced, so the entry itself must find
// it. Its Value64 of 250 gives the red plate.
TEST_F(StepsTest, TheHerosOwnMapRecordGivesItsPlateAndTheBannerOfItsName) {
    auto own = Record(1, 501, "Kai");
    own->ExtraTextC = "Captain";
    own->Value64 = 250;
    File(own);
    // Only a name is known before the hero exists; the entry matches it to the hero and stores the
    // hero's id, 1, as the owner.
    SceneController::StatusEffectName = "Kai";
    Enter();
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->NameColour, 0xFF0000);
    EXPECT_TRUE(Hero()->RedName);
    EXPECT_EQ(SceneController::StatusEffectOwner, 1);
}

TEST_F(StepsTest, TheSkillOnTargetEventAsksTheHeroForTheSkill) {
    Enter();
    ASSERT_NE(Hero(), nullptr);
    WorldState::SkillRequested = false;
    // Sent directly, so the request must be set by the time the call returns, without a frame.
    scene.controller->OnMessage(Envelope(SceneController::SkillOnTargetKind, Value::Int32(401)));
    EXPECT_TRUE(WorldState::SkillRequested);
    WorldState::SkillRequested = false;
}

// No hero is entered, so the effect depends on the monster alone. It arrives already at zero of 10
// health and dies on being set up.
TEST_F(StepsTest, AMonsterThatDiesPlaysTheDeathEffectOverItself) {
    auto fallen = Record(32, 502, "Wolf");
    fallen->BarAMax = 10;
    fallen->BarACurrent = 0;
    File(fallen);
    Arrive(fallen);
    Frames(3);
    ASSERT_NE(Actor(32), nullptr);
    ASSERT_EQ(Actor(32)->ActionState, ActorObject::Dead);
    const auto effects = scene.worldRoot->GetComponentsInChildren<ActorFrameEffect>();
    // Exactly one effect: the frames that follow the death must not start it again.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->Actor.get(), Actor(32));
    EXPECT_FLOAT_EQ(effects[0]->transform()->localPosition().z, -9);
}

}  // namespace
}  // namespace scenetest
