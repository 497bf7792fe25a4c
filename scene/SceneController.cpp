/*
 * Runs the map scene from the first load to each later map change. A local map-load event empties
 * the queue, requests new sheets and shows the loading view; once the sheets are ready, an
 * enter-game message goes through the scene queue and asks the server for the world. The server's
 * map entry then tears down the old map if there was one, sets up the new one and places the hero.
 * Arriving entities wait as ids, and a coroutine builds at most one per frame from a pool or a
 * prefab; leaving ones go back to the pools. The queue is drained in Update, while local events
 * are handled at once in OnMessage.
 */
#include "scene/SceneController.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/loading/LoadEvents.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterTextRecord.h"
#include "scene/ActorObject.h"
#include "scene/CharacterValues.h"
#include "scene/EntityAction.h"
#include "scene/EntityActions.h"
#include "scene/HeroMapController.h"
#include "scene/PlayerActor.h"
#include "scene/SheetSprites.h"
#include "scene/MapObjects.h"
#include "scene/SceneEvents.h"
#include "scene/StatusEffects.h"
#include "core/SoundCues.h"

namespace {

using session_view::Session;
using session_view::CurrentMap;
using session_view::Player;
using session_view::FindCharacter;

// Without a current map the answer is false, so an entity created then stays selectable.
// CreateEntity stores the result in Unselectable.
bool ZoneFlag(int32_t x, int32_t y) {
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    return map && map->IsNearAnyZone(x, y);
}

}  // namespace

// Coroutines here are started by name, so a string passed to StartCoroutine must match an entry in
// this table. "EnterFollowUp" and "EnterFollowUpEnd" are spelled out again where they are started
// and have to be changed together with these.
void SceneController::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("OnMessage", &SceneController::OnMessage);
    table.Add("CreatePendingEntities", &SceneController::CreatePendingEntities);
    table.Add(std::string(FillPoolsMessage), &SceneController::FillPools);
    table.Add("FillPoolsRoutine", &SceneController::FillPoolsRoutine);
    table.Add("EnterFollowUp", &SceneController::EnterFollowUp);
    table.Add("EnterFollowUpEnd", &SceneController::EnterFollowUpEnd);
}

// ---- Life cycle

void SceneController::Awake() {
    GameGlobals::WorldRoot = gameObject();
    // Guards against a second registration if Awake runs again. OnDestroy removes the handler by
    // the same key, the component's own pointer.
    if (!subscribed_) {
        // Raised on the main thread; the handle tests as none once this component is gone.
        engine::Ref<SceneController> self(this);
        LoadEvents::SheetDefinitionsReady.Add(this, [self](const EnvelopeData&) {
            if (SceneController* scene = self.get()) scene->OnSceneDataLoaded();
        });
        subscribed_ = true;
    }
    // The pool root is optional. Later code tests PoolRoot before using it, and objects then keep
    // the parent they have.
    if (engine::Ref<engine::GameObject> pool = engine::GameObject::Find(std::string("/") + std::string(PoolRootName))) {
        PoolRoot = pool->transform();
    }
    EffectPrefab = engine::Resources::Load<engine::Prefab>(std::string(EffectPrefabPath));
}

// The scale makes one local unit one screen pixel in a view one unit high: at a height of 720 it
// is 1/720, about 0.00139. A height of zero falls back to 1 instead of dividing by zero.
void SceneController::Start() {
    const int height = engine::Screen::height();
    UiScale = height > 0 ? 1.0f / static_cast<float>(height) : 1.0f;
    transform()->SetLocalScale({UiScale, UiScale, UiScale});
    WorldState::ScreenHeight = height;
    WorldState::ScreenWidth = engine::Screen::width();
    WorldState::ActorShared = EffectSpriteCollection;
    WorldState::PlaceholderCollection = EffectSpriteCollection ? EffectSpriteCollection->GetComponent<tk2dSpriteCollection>() : nullptr;
    WorldState::MarkerPrefab = CellMarkerPrefab;
    // An existing queue is kept, so actions already in it survive a new start of this component.
    if (!WorldState::ActionQueue) WorldState::ActionQueue = std::make_shared<EntityActionQueue>();
    StartCoroutine(std::string(CreateRoutineName));
}

// Puts the whole shared block back to its default values. PlayerActor::DirectionHeld is a
// reference into that block, so it is reset along with it.
void SceneController::ResetShared() { SceneShared = {}; }

void SceneController::OnDestroy() {
    if (subscribed_) LoadEvents::SheetDefinitionsReady.Remove(this);
    subscribed_ = false;
}

void SceneController::Update() { ProcessMessages(); }

// One frame's work in a fixed order: check that the creation coroutine is alive, move the loading
// sweep, then handle the queued messages.
void SceneController::ProcessMessages() {
    WatchdogTimer += engine::Time::deltaTime();
    if (WatchdogTimer >= WatchdogSeconds) {
        WatchdogTimer = 0;
        // CreatePendingEntities raises RoutineBeat on each pass, even with nothing to build. A
        // count still at zero after a whole WatchdogSeconds window therefore means that the
        // coroutine has stopped. It is stopped by name before the restart so that two copies
        // cannot work on the same id list.
        if (RoutineBeat > 0) {
            RoutineBeat = 0;
        } else {
            StopCoroutine(std::string(CreateRoutineName));
            StartCoroutine(std::string(CreateRoutineName));
        }
    }
    if (UIPanel* panel = LoadingPanel.get(); LoadingSweepActive && panel) {
        // The sweep moves 20 units per frame, not per second, and ends at the first value that is
        // not negative: -50, -30, -10, 10, then no further change.
        engine::Vector4 clip = panel->clipRange();
        if (clip.x < 0) {
            clip.x += 20;
            panel->SetClipRange(clip);
        }
    }
    // The head leaves the queue before it is handled: a failing handler never blocks the queue.
    SceneQueue->Drain([this](const EnvelopePtr& envelope) { HandleQueuedMessage(*envelope); }, "scene queue");
}

// Local events are handled inside the call, not queued. An exception is logged here with the
// event's kind and does not travel back to the sender.
void SceneController::OnMessage(EnvelopePtr envelope) {
    if (!envelope) {
        engine::Debug::LogWarning("scene local event without an envelope");
        return;
    }
    try {
        HandleLocalMessage(*envelope);
    } catch (...) {
        engine::Debug::LogException("scene local event " + KindText(envelope->Kind), std::current_exception());
    }
}

// Also drops the sheet set. While Sheets is empty, OnSceneDataLoaded ignores the ready event, so a
// finished load cannot start an entry after this call.
void SceneController::ClearMessageQueue() {
    SceneQueue->Clear();
    Sheets.reset();
}

// Walks the children by rising index, which relies on Destroy leaving the child list as it is
// until the loop has ended. Pooled objects are spared when they have been moved under PoolRoot.
void SceneController::ClearContainer() {
    engine::GameObject* container = EntityContainer.get();
    if (!container) return;
    engine::Transform* t = container->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (engine::Ref<engine::Transform> child = t->GetChild(i)) engine::Object::Destroy(child->gameObject());
    }
}

// Payloads are tested for their type before use. A payload of the wrong type makes the message a
// no-op; for a map entry a warning is logged as well.
void SceneController::HandleQueuedMessage(const MessageEnvelope& envelope) {
    const Value& value = envelope.Data.AsValue();
    switch (envelope.Kind) {
        // Queued by OnSceneDataLoaded. It sends the text that OnMapLoad stored in SessionText, so
        // it has to come after a map load. Without a session the message is consumed and nothing
        // is sent.
        case EnterGameKind:
            if (std::shared_ptr<GameSession> session = Session()) session->SendEnterWorldRequest(SessionText);
            break;
        case MapEntryKind:
            if (auto map = value.AsRecordOf<InterMapInfo>()) {
                OnMapEntry(map);
            } else {
                engine::Debug::LogWarning("scene queue: map entry without map information");
            }
            break;
        case EntityArrivesKind:
            if (auto record = value.AsRecordOf<InterCharacter>()) AddPendingEntity(record);
            break;
        case MapLabelKind:
            if (auto record = value.AsRecordOf<InterTextRecord>()) {
                WorldState::AddMapLabel(record->TextB.Get(), record->Value1.Get(), record->Value2.Get());
            }
            break;
        case EntityLeavesKind:
            if (value.IsInteger()) OnEntityLeft(static_cast<uint32_t>(value.AsInteger()));
            break;
        case MapLeaveKind:
            OnMapLeave();
            break;
        case PlayerRecordKind:
            if (scene_events::Seams().RefreshPlayerProgress) scene_events::Seams().RefreshPlayerProgress();
            if (scene_events::Seams().RefreshPlayerBar) scene_events::Seams().RefreshPlayerBar();
            break;
        // Accepted without effect. Listing these two kinds keeps them away from scene_events and
        // from the log line for unhandled kinds.
        case 0x0800:
        case 0x8002:
            break;
        default:
            // The shared handlers get the message first; a true result ends the matter, and only
            // refused kinds reach the test for the log line.
            if (scene_events::Handle(*this, envelope)) break;
            // 0x810A-0x810F have no effect. Other kinds are consumed too; the line says which
            // arrive without a handler (the entity state, status and hero kinds join later).
            if (envelope.Kind < 0x810A || envelope.Kind > 0x810F) {
                engine::Debug::Log("scene queue: kind " + KindText(envelope.Kind) + " has no handler; dropped");
            }
            break;
    }
}

void SceneController::HandleLocalMessage(const MessageEnvelope& envelope) {
    switch (envelope.Kind) {
        case MapLoadKind:
            OnMapLoad(envelope);
            break;
        case SkillOnTargetKind:
            if (const Value& skill = envelope.Data.AsValue(); skill.IsInteger()) {
                // Hero is held as a more general type, so the cast is needed to reach the skill
                // call. With no hero, or one of another class, the request is dropped.
                if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) {
                    hero->RequestSkillOnTarget(static_cast<int32_t>(skill.AsInteger()));
                }
            }
            break;
        default:
            scene_events::HandleLocal(envelope);
            break;
    }
}

// ---- Map load

void SceneController::OnMapLoad(const MessageEnvelope& envelope) {
    const Value& value = envelope.Data.AsValue();
    // The payload may be a number or a text; a number such as 42 is stored as "42". The text is
    // kept until EnterGameKind is handled, which happens after the sheets have loaded.
    SessionText = value.IsInteger() ? std::to_string(value.AsInteger()) : value.AsText();
    // Must come before the new Sheets are created, because it resets Sheets too. The old set is
    // released first, so the unload that follows can free what nothing else uses.
    ClearMessageQueue();
    engine::Resources::UnloadUnusedAssets();
    Sheets = SceneSheets::Create("", std::string(SceneDataNameA), std::string(SceneDataNameB));
    ShowLoading();
    // This flag does two jobs: it runs the sweep in ProcessMessages and it lets OnSceneDataLoaded
    // accept the ready event. It is set even if ShowLoading found no overlay, so loading goes on
    // without the view.
    LoadingSweepActive = true;
}

// Every lookup may fail quietly. The overlay and the sweep panel are searched for separately, so
// one can be shown without the other.
void SceneController::ShowLoading() {
    engine::GameObject* ui = GameGlobals::UiRoot.get();
    if (!ui) return;
    engine::Ref<engine::Transform> overlay = ui->transform()->Find(OverlayRootName);
    if (!overlay) return;
    if (engine::Ref<engine::Transform> loading = overlay->Find(LoadingOverlayName)) {
        LoadingOverlay = loading->gameObject();
        LoadingOverlay->SetActive(true);
        if (auto sprite = LoadingOverlay->GetComponent<UISprite>()) sprite->SetSpriteName(std::string(LoadingSpriteName));
    }
    if (engine::Ref<engine::Transform> panel = overlay->Find(LoadingPanelName)) {
        LoadingPanel = panel->gameObject()->GetComponent<UIPanel>();
        if (UIPanel* p = LoadingPanel.get()) {
            engine::Vector4 clip = p->clipRange();
            clip.x = LoadingSweepStart;
            p->SetClipRange(clip);
        }
    }
}

// Forgets the two objects without hiding them. With LoadingPanel empty, the sweep in
// ProcessMessages has nothing to move.
void SceneController::ClearLoadingRefs() {
    LoadingOverlay = nullptr;
    LoadingPanel = nullptr;
}

void SceneController::OnSceneDataLoaded() {
    // Other sheet sets announce themselves through the same event; only the map being loaded counts.
    if (!LoadingSweepActive || !Sheets) return;
    // Hands the loaded parts to WorldState before the enter request is queued, so they are in
    // place when the server's map entry arrives.
    WorldState::LabelSpriteHolder = Sheets->BaseSheet;
    WorldState::AreaBannerSheet = Sheets->BannerSheet;
    WorldState::AreaMarkSheet = Sheets->Cache;
    EnqueueMessage(std::make_shared<MessageEnvelope>(EnterGameKind, Value()));
    // Clearing the flag makes the entry request happen once per load: a later ready event from
    // another sheet set stops at the test above.
    LoadingSweepActive = false;
    ClearLoadingRefs();
}

// ---- Map entry and leave

void SceneController::OnMapEntry(const std::shared_ptr<InterMapInfo>& map) {
    std::shared_ptr<GameSession> session = Session();
    std::shared_ptr<InterPlayer> player = Player();
    if (session && player) session->SendPanelSelectValue2(player->Value100.Get());
    WorldState::TaskStepArmed = false;
    WorldState::SkillRequested = false;
    // Automatic skill 100 stays selected only for a player whose class code is also 100. With
    // another class, or no player record, it becomes 0; other skill ids are left alone.
    if (WorldState::AutoSkillId == 100 && (!player || player->PlayerClassCode.Get() != 100)) WorldState::AutoSkillId = 0;
    if (scene_events::Tasks().HideTargetMarker) scene_events::Tasks().HideTargetMarker();

    // Read once, before anything below changes the world state. If set, a map was already shown
    // and has to be torn down; if not, this is the first entry, which starts the follow-up routine
    // and asks for the list panel.
    const bool change = WorldState::SceneReady;
    if (change) {
        if (scene_events::Seams().ResetCornerMap) scene_events::Seams().ResetCornerMap();
        GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(MapChangedLocalKind, Value::Bool(false)));
        WorldState::MapSwitchNotice = true;
        WorldState::AutoPlayMode = 0;
        if (engine::GameObject* banner = StatusEffectObject.get()) engine::Object::Destroy(banner);
        StatusEffectObject = nullptr;
        // The old hero goes in a fixed order: cancel its actions unless automatic walking is on,
        // fetch its object, release it, destroy the object. The object pointer is taken before
        // Release so that nothing is asked of the hero afterwards.
        if (auto* hero = dynamic_cast<ActorObject*>(WorldState::Hero.get())) {
            if (auto* player = dynamic_cast<PlayerActor*>(hero); player && !WorldState::AutoWalking) player->CancelActions();
            engine::GameObject* heroObject = hero->gameObject();
            hero->Release(true);
            engine::Object::Destroy(heroObject);
        }
        // Emptied before the map is cleared, so code that looks up the hero from here on finds
        // none until PlaceHero has run.
        WorldState::Hero = nullptr;
        WorldState::MapChangeSeen = true;
        WorldState::ActionLatch = 0;
        // Ids still waiting belong to the old map; left in the list, they could be built into the
        // new one by the creation coroutine.
        PendingEntityIds.clear();
        WorldState::ClearMap(true);
        ClearContainer();
        if (scene_events::Tasks().ClearEntries) scene_events::Tasks().ClearEntries();
    } else {
        WorldState::TaskFollowFlag = false;
        EnterTime = std::chrono::system_clock::now();
        StartCoroutine(std::string("EnterFollowUp"));
        if (session) session->SendListPanelQuery();
    }
    LoadingSweepActive = false;
    // Without a player record the scene is entered at cell 0,0. The same pair goes to EnterScene
    // and to PlaceHero, so the map view and the hero start from the same cell.
    const int32_t cellX = player ? player->CellX.Get() : 0;
    const int32_t cellY = player ? player->CellY.Get() : 0;
    WorldState::EnterScene(map->MapName.Get(), map->MapValueA.Get(), map->MapValueB.Get(), Sheets, cellX, cellY);
    // The hero's controller binds the new hero and gives it the record's riding pose and speed bonus.
    if (!HeroControl) HeroControl = gameObject()->GetComponent<HeroMapController>();
    // The controller is added at most once and then kept across map changes, which is why its
    // session and hero are set anew below.
    if (!HeroControl) HeroControl = gameObject()->AddComponent<HeroMapController>();
    if (HeroMapController* control = HeroControl.get()) {
        // The entry's own session and hero: a reconnect brings a new session, a change a new hero.
        control->Session = session;
        control->Hero = nullptr;
        control->PlaceHero(cellX, cellY);
    }
    sound_cues::EnterArea(map->MapName.Get());
    if (scene_events::Seams().ShowCornerMap) scene_events::Seams().ShowCornerMap();
    if (scene_events::Seams().EnteredMap) scene_events::Seams().EnteredMap();
}

// Started on the first entry, not on a map change. Hero, player and session are looked up after
// the wait because they may have changed during it. The action request goes out for class code 102
// alone, but the closing step is started for all classes.
engine::Coroutine SceneController::EnterFollowUp() {
    co_await engine::WaitForSeconds{1.5f};
    DisplayPixesObject* hero = WorldState::Hero.get();
    std::shared_ptr<InterPlayer> player = Player();
    if (hero && player && player->PlayerClassCode.Get() == 102) {
        if (std::shared_ptr<GameSession> session = Session()) {
            session->SendActionRequest(505, hero->CellX, hero->CellY, hero->Id, 0);
        }
    }
    StartCoroutine(std::string("EnterFollowUpEnd"));
}

// Runs about 3 seconds after the first entry, 1.5 here plus 1.5 in EnterFollowUp, and clears the
// busy state if that hook is set.
engine::Coroutine SceneController::EnterFollowUpEnd() {
    co_await engine::WaitForSeconds{1.5f};
    if (scene_events::Tasks().ClearBusy) scene_events::Tasks().ClearBusy();
}

// Destroys the surplus from the front, where the longest-pooled objects lie, since returns are
// appended at the back. A pool holding five more than PoolKeep loses its first five entries; one
// at or below the limit is untouched.
void SceneController::TrimPool(std::vector<engine::Ref<engine::GameObject>>& pool) {
    if (pool.size() <= PoolKeep) return;
    const size_t drop = pool.size() - PoolKeep;
    for (size_t i = 0; i < drop; ++i) engine::Object::Destroy(pool[i].get());
    pool.erase(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(drop));
}

void SceneController::OnMapLeave() {
    // Leaving only raises the cover, drops the waiting ids and trims the pools. The hero and the
    // entities already built stay until OnMapEntry removes them.
    if (scene_events::Seams().LeaveMap) scene_events::Seams().LeaveMap();
    // The server answered a map change: the transition cover shows until the new map is ready.
    WorldState::MapTransition = true;
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(TransitionCoverKind, Value()));
    PendingEntityIds.clear();
    TrimPool(ActorPool);
    TrimPool(ObjectPool);
}

// ---- Entities

void SceneController::AddPendingEntity(const std::shared_ptr<InterCharacter>& record) {
    // Only the id waits; the record is looked up when its turn comes, so the entity is built from
    // the data held at that moment. An id already waiting is not added again and keeps its place.
    const uint32_t id = record->Id.Get();
    if (std::find(PendingEntityIds.begin(), PendingEntityIds.end(), id) == PendingEntityIds.end()) {
        PendingEntityIds.push_back(id);
    }
}

// An entity that leaves before it was built needs nothing but its id taken off the list. Otherwise
// it has had its turn, and RemoveEntity deals with the built object, if there is one.
void SceneController::OnEntityLeft(uint32_t id) {
    if (auto it = std::find(PendingEntityIds.begin(), PendingEntityIds.end(), id); it != PendingEntityIds.end()) {
        PendingEntityIds.erase(it);
        return;
    }
    RemoveEntity(id);
}

// Builds at most one entity per frame, so a crowd arriving together is spread over several frames:
// 30 arrivals with their records present take 30 passes.
engine::Coroutine SceneController::CreatePendingEntities() {
    for (;;) {
        // Counted before any test, so an idle list still shows the watchdog a living coroutine.
        ++RoutineBeat;
        if (!PendingEntityIds.empty() && Session()) {
            // An id whose record is not found stays at the front and is tried again on the next
            // frame.
            const uint32_t id = PendingEntityIds.front();
            // Copied out under the table's lock; the entity is built outside it.
            if (std::shared_ptr<InterCharacter> record = FindCharacter(id)) {
                // Taken off the list before the build. If CreateEntity throws, the id is already
                // gone and is not tried again on every frame.
                PendingEntityIds.erase(PendingEntityIds.begin());
                try {
                    CreateEntity(record);
                } catch (...) {
                    engine::Debug::LogException("scene: entity " + std::to_string(id) + " not created",
                                                std::current_exception());
                }
            }
        }
        co_await engine::NextFrame{};
    }
}

// A limit of 0 means no limit. The actor is not registered yet when CreateEntity calls this, so
// with a limit of 20 and 20 already shown it is hidden, while with 19 it is not. The actor itself
// is still created; its overlays are what is switched off.
void SceneController::ApplyVisibleLimit(ActorObject& actor) {
    const int32_t limit = WorldState::VisibleLimit;
    std::shared_ptr<EntityRegistry> registry = WorldState::Registry;
    if (limit != 0 && registry && static_cast<int64_t>(registry->Shown.Size()) >= limit) {
        actor.MarkerHidden = true;
        actor.HiddenByLimit = true;
    }
    if (actor.MarkerHidden || WorldState::OverlaysHidden) actor.SetOverlaysActive(false);
}

void SceneController::CreateEntity(const std::shared_ptr<InterCharacter>& recordPtr) {
    const InterCharacter& record = *recordPtr;
    std::shared_ptr<EntityRegistry> registry = WorldState::Registry;
    const uint32_t id = record.Id.Get();
    // An id that is already registered keeps its existing object, so a repeated arrival makes no
    // second one.
    if (registry && registry->FindById(id)) return;
    const int32_t kind = record.Kind.Get();
    // The hero is not built from an arrival record; HeroMapController places it during map entry.
    if (kind == DisplayPixesObject::HeroKind) return;
    if (kind == DisplayPixesObject::GroundObjectKind) {
        CreateGroundObject(record);
        return;
    }

    engine::Ref<engine::GameObject> object;
    engine::Ref<ActorObject> actor;
    bool fromPool = false;
    // Takes the most recently returned object first. Entries whose object has been destroyed or
    // has no actor component are dropped, and the search goes on.
    while (!ActorPool.empty() && !actor) {
        object = ActorPool.back();
        ActorPool.pop_back();
        if (object) actor = object->GetComponent<ActorObject>();
    }
    if (actor) {
        fromPool = true;
        // A pooled actor still carries the state of its last life, so pose, animation and label
        // style are put back to their starting values. The label style matters because companions
        // switch it to None further down. AltWalkPose is set again below for the kinds that use
        // it.
        actor->ResetAppearance();
        actor->ActionState = ActorObject::Idle;
        actor->Body.SetAction(ActorObject::IdleAnimation);
        actor->AltWalkPose = false;
        if (UILabel* label = actor->NameLabel.get()) label->SetEffectStyle(UILabel::Effect::Shadow);
    } else {
        // Without a prefab the arrival is given up; its id has already left the waiting list.
        if (!ActorPrefab) return;
        object = engine::Object::Instantiate(*ActorPrefab);
        if (!object) return;
        actor = object->GetComponent<ActorObject>();
        if (!actor) {
            engine::Object::Destroy(object.get());
            return;
        }
    }
    actor->FromPool = fromPool;
    // The registry files a returning object by these; they describe the object's new life.
    actor->HiddenByLimit = false;
    actor->MarkerHidden = false;
    if (engine::GameObject* container = EntityContainer.get()) object->transform()->SetParent(container->transform(), false);
    object->transform()->SetLocalScale({1, 1, 1});

    actor->OwnerScene = this;
    // Hidden for all kinds here and switched on again only for other players, so a reused object
    // does not show the status part of its last life.
    if (engine::GameObject* status = actor->StatusObject.get()) status->SetActive(false);
    actor->Id = id;
    const auto looks = character_values::Looks(record);
    for (int32_t type = 0; type < 4; ++type) actor->SetStatus(type, looks[static_cast<size_t>(type)]);
    object->SetActive(true);
    actor->Kind = kind;
    // Before the kinds' own steps, which may hide what it shows.
    actor->Prepare();
    const std::string name = record.Name.Get();
    // The plain name first: the plates of some kinds set no text, and a pooled object must not keep
    // the name of its last life.
    actor->SetName(name, 0xFFFFFF, false);
    WorldState::ApplyActorNameplate(recordPtr, actor.get());

    const auto poseFlags = [&] {
        // Used for monsters, both creature kinds and companions. Other players and NPCs do not get
        // these poses.
        actor->AltCastPose = actor->AltWalkPose = actor->PoseFlagC = actor->PoseFlagD = true;
    };
    const auto zoneFlag = [&] { actor->Unselectable = ZoneFlag(record.CellX.Get(), record.CellY.Get()); };
    switch (kind) {
        case DisplayPixesObject::MonsterKind:
            actor->Level = record.Level.Get();
            poseFlags();
            zoneFlag();
            break;
        case DisplayPixesObject::CreatureKindA:
            actor->Name = name;
            actor->RecordId = id;
            poseFlags();
            zoneFlag();
            break;
        case DisplayPixesObject::CreatureKindB:
            poseFlags();
            zoneFlag();
            break;
        case DisplayPixesObject::OtherPlayerKind: {
            actor->Name = name;
            actor->RecordId = id;
            actor->Level = record.Level.Get();
            actor->AppearanceCode = character_values::AppearanceCode(record);
            actor->RecordValueA = character_values::ValueA(record);
            actor->RecordValueB = character_values::ValueB(record);
            actor->NameStyle = character_values::NameStyle(record);
            actor->OverlaysShown = !WorldState::OverlaysHidden;
            if (engine::GameObject* status = actor->StatusObject.get()) status->SetActive(true);
            if (std::shared_ptr<GameSession> session = Session()) session->SendCheckedTextRequest(name);
            ApplyVisibleLimit(*actor);
            // The character the hero had selected by this name before it left (or before a map change).
            if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
                hero && !name.empty() && name == WorldState::LastTargetName) {
                // RemoveEntity cleared the selection when the old object left, so the name is the
                // one link to the former target. The selection now points to the new object, and
                // the panel is opened with its new id.
                hero->SelectedTarget = engine::Ref<DisplayPixesObject>(actor.get());
                if (scene_events::Seams().ShowTargetPanel) scene_events::Seams().ShowTargetPanel(id);
            }
            zoneFlag();
            // A rank outside 0 to 2 leaves both flags as they are.
            switch (character_values::Rank(record)) {
                case 0: actor->RankFlagA = false; actor->RankFlagB = false; break;
                case 1: actor->RankFlagA = true; actor->RankFlagB = false; break;
                case 2: actor->RankFlagA = true; actor->RankFlagB = true; break;
                default: break;
            }
            break;
        }
        case DisplayPixesObject::CompanionKind: {
            std::shared_ptr<InterPlayer> player = Player();
            const std::string playerName = player ? player->Name.Get() : std::string();
            // A companion counts as the player's own if its name contains the player's name after
            // at least one other character. For player "Ann", "Wolf-Ann" matches at position 5 and
            // is owned, while "Ann" matches at 0 and is not. Without a player name nothing is
            // owned.
            const size_t at = playerName.empty() ? std::string::npos : name.find(playerName);
            actor->CompanionOwned = at != std::string::npos && at > 0;
            actor->OwnedByPlayer = actor->CompanionOwned ? 1 : 0;
            // The player's own companion is exempt from the visible limit.
            if (!actor->CompanionOwned) {
                actor->OverlaysShown = !WorldState::OverlaysHidden;
                ApplyVisibleLimit(*actor);
            }
            zoneFlag();
            actor->PlateOffset = 30;
            actor->SetName(name, character_values::NameColour(record), false);
            if (UILabel* label = actor->NameLabel.get()) label->SetEffectStyle(UILabel::Effect::None);
            poseFlags();
            break;
        }
        case DisplayPixesObject::NpcKind:
            actor->TrackHeroLabel = true;
            actor->SetName(name, character_values::NameColour(record), false);
            break;
        default:
            break;
    }

    actor->SetCell(record.CellX.Get(), record.CellY.Get());
    actor->Body.SetDirection(record.Direction.Get());
    actor->AttachRegistry(registry);
    // A maximum of 0 or less means the record has no usable bar, and health is left alone. With 35
    // of 100 the actor gets (35, 100); with 0 of 100 it gets (0, 0) and its death is queued, so it
    // arrives dying.
    const int32_t max = record.BarAMax.Get();
    if (max > 0) {
        const int32_t current = record.BarACurrent.Get();
        if (current <= 0) {
            actor->SetHealth(0, 0);
            actor->QueueDeath();
        } else {
            actor->SetHealth(current, max);
        }
    }
    if (registry) registry->Add(actor.get());
    // Once registered, so that the status finds its actor.
    if (kind == DisplayPixesObject::OtherPlayerKind) status_effects::ShowEntityStatus(id);
    if (kind == DisplayPixesObject::NpcKind) ShowTaskMarker(*actor, character_values::TaskMarker(record));
    actor->UpdatePosition();
    // The banner announced for a name waits for that character.
    if (!StatusEffectName.empty() && name == StatusEffectName) scene_events::AttachAreaBanner(id);
}

// State 1 shows the offered sprite and 10 the done sprite; any other value hides the marker, as
// does a missing shared collection. Hiding it explicitly matters for reused actors, whose marker
// may still be on.
void SceneController::ShowTaskMarker(ActorObject& actor, int32_t state) {
    tk2dBaseSprite* marker = actor.Parts[0].get();
    if (!marker) return;
    engine::GameObject* holder = WorldState::ActorShared.get();
    tk2dSpriteCollection* sprites = holder ? holder->GetComponent<tk2dSpriteCollection>().get() : nullptr;
    if ((state != 1 && state != 10) || !sprites) {
        marker->gameObject()->SetActive(false);
        return;
    }
    // The collection is switched before the sprite is chosen, since the name is looked up in the
    // collection in use.
    if (marker->Collection() != sprites) marker->SetCollection(sprites);
    marker->SetSpriteByName(state == 1 ? TaskOfferedSprite : TaskDoneSprite);
    marker->gameObject()->SetActive(true);
}

void SceneController::CreateGroundObject(const InterCharacter& record) {
    // These values stand when the session, the table or the template is missing, so an unknown
    // item still appears, with model 1 at half size.
    int32_t modelId = 1;
    float scale = 0.5f;
    const int32_t colour = 0xFFFFFF;
    // For ground objects the first looks value is the goods id; for actors the same four values
    // are the status types 0 to 3.
    const int32_t goodsId = character_values::Looks(record)[0];
    if (std::shared_ptr<GameSession> session = Session()) {
        if (std::shared_ptr<GoodsTemplateTable> templates = session->GetGoodsTemplates()) {
            // The lock covers both the lookup and the reading of the template, and is released
            // before any object is taken or built.
            std::lock_guard lock(templates->Monitor());
            if (std::shared_ptr<InterGoodsTemplate> goods = templates->Get(goodsId)) {
                modelId = goods->IconId.Get();
                // Full size needs a template as well as a matching id: 18999 with a template gets
                // 1.0, without one it keeps 0.5.
                if (InterGoodsTemplate::IsIdFrom30001(goodsId) || InterGoodsTemplate::IsIdFrom20001(goodsId) ||
                    goodsId == 18999 || goodsId == 19007 || goodsId == 120009) {
                    scale = 1.0f;
                }
            }
        }
    }
    engine::Ref<engine::GameObject> object;
    // Takes from the front, so the object pooled longest is reused first; entries destroyed
    // meanwhile are skipped.
    while (!ObjectPool.empty() && !object) {
        object = ObjectPool.front();
        ObjectPool.erase(ObjectPool.begin());
    }
    if (object) {
        object->SetActive(true);
    } else {
        if (!ObjectPrefab) return;
        object = engine::Object::Instantiate(*ObjectPrefab);
        if (!object) return;
    }
    engine::Ref<AnimatedMapObject> goods = object->GetComponent<AnimatedMapObject>();
    if (!goods) {
        engine::Object::Destroy(object.get());
        return;
    }
    if (engine::GameObject* container = EntityContainer.get()) object->transform()->SetParent(container->transform(), false);
    object->transform()->SetLocalScale({1, 1, 1});
    goods->SetCell(record.CellX.Get(), record.CellY.Get());
    goods->Kind = DisplayPixesObject::GroundObjectKind;
    goods->Place(record.CellX.Get(), record.CellY.Get(), modelId, scale);
    goods->SetSheetReference(nullptr);
    goods->Id = record.Id.Get();
    goods->PickPriority = 2;
    goods->Setup(record.Name.Get(), colour, 0, 0, false);
    goods->AttachRegistry(WorldState::Registry);
    goods->TrackHeroLabel = true;
    // Added once id and kind are set, since RemoveEntity later finds the object by that id.
    if (WorldState::Registry) WorldState::Registry->Add(goods.get());
}

void SceneController::RemoveEntity(uint32_t id) {
    std::shared_ptr<EntityRegistry> registry = WorldState::Registry;
    if (!registry) return;
    // The object goes to a pool and lives on as the next arrival: the hero must not keep it as target.
    if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) {
        if (DisplayPixesObject* target = hero->SelectedTarget.get(); target && target->Id == id) hero->SelectedTarget = nullptr;
    }
    DisplayPixesObject* entity = registry->FindById(id);
    if (!entity) return;
    engine::GameObject* object = entity->gameObject();
    // The object's class decides the pool. The two must not mix: CreateGroundObject destroys a
    // pooled object without an AnimatedMapObject component.
    if (auto* goods = dynamic_cast<AnimatedMapObject*>(entity)) {
        // False is passed here because the object lives on in the pool; the old hero in OnMapEntry
        // is released with true and then destroyed.
        goods->Release(false);
        object->SetActive(false);
        ObjectPool.emplace_back(object);
    } else {
        entity->Release(false);
        // The hero's object is neither switched off nor pooled, so it cannot come back as another
        // entity.
        if (entity->IsHero == 0) {
            object->SetActive(false);
            ActorPool.emplace_back(object);
        }
    }
    if (engine::Transform* pool = PoolRoot.get()) object->transform()->SetParent(pool, false);
    registry->Remove(entity);
}

// Starts the routine if either pool is empty. The routine tests each pool again, so one that still
// has entries is not topped up.
void SceneController::FillPools() {
    if (!ActorPool.empty() && !EffectPool.empty()) return;
    StartCoroutine(std::string(FillRoutineName));
}

// Creates one inactive object per frame to spread the cost, actors first and then effects.
// Emptiness is tested before each loop, not within it, so arrivals that take actors meanwhile do
// not change how many are made.
engine::Coroutine SceneController::FillPoolsRoutine() {
    if (ActorPool.empty() && ActorPrefab) {
        for (int32_t i = 0; i < ActorPoolFill; ++i) {
            engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*ActorPrefab, PoolRoot.get());
            if (object) {
                object->SetActive(false);
                ActorPool.push_back(object);
            }
            co_await engine::NextFrame{};
        }
    }
    if (EffectPool.empty() && EffectPrefab) {
        for (int32_t i = 0; i < EffectPoolFill; ++i) {
            engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*EffectPrefab, PoolRoot.get());
            if (object) {
                object->SetActive(false);
                EffectPool.push_back(object);
            }
            co_await engine::NextFrame{};
        }
    }
}

// Prefers the most recently returned object and skips destroyed ones. The result is null if the
// pool has nothing usable and no prefab was loaded, so callers must test it.
engine::Ref<engine::GameObject> SceneController::TakeEffectObject() {
    while (!EffectPool.empty()) {
        engine::Ref<engine::GameObject> object = EffectPool.back();
        EffectPool.pop_back();
        if (object) {
            object->SetActive(true);
            return object;
        }
    }
    return EffectPrefab ? engine::Object::Instantiate(*EffectPrefab) : nullptr;
}

// Removes what the last use left behind, so the next taker starts with no driving action, no roles
// and the idle sprite. The object is not deactivated here.
void SceneController::ReturnEffectObject(engine::GameObject* object) {
    if (!object) return;
    if (engine::Transform* pool = PoolRoot.get()) object->transform()->SetParent(pool, false);
    if (auto effect = object->GetComponent<EffectDisplayObject>()) effect->DrivingAction.reset();
    if (auto driver = object->GetComponent<EffectObjectDriver>()) driver->ResetRoles();
    if (auto sprite = object->GetComponent<tk2dBaseSprite>()) {
        engine::GameObject* holder = WorldState::ActorShared.get();
        // Without the shared collection the sprite keeps its last picture, but the object is still
        // pooled.
        if (tk2dSpriteCollection* empty = holder ? holder->GetComponent<tk2dSpriteCollection>().get() : nullptr) {
            sprite->SetCollection(empty);
            sprite->SetSpriteByName(EffectIdleSprite);
        }
    }
    EffectPool.emplace_back(object);
}
