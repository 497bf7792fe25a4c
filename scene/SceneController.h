#pragma once
// The map scene's controller: owner of the scene queue. The network intake appends envelopes from any
// thread; the per-frame step drains them on the main thread, oldest first, outside the lock. It turns
// them into scene changes: entities arrive (one created a frame), leave into pools, the map is loaded,
// entered and left. A watchdog keeps the entity-creation coroutine alive.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnvelopeQueue.h"
#include "core/MessageEnvelope.h"
#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "scene/SceneShared.h"

class HeroMapController;
class InterCharacter;
class InterMapInfo;
class SceneSheets;
class UIPanel;
namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class SceneController : public engine::MonoBehaviour {
public:
    static constexpr const char* HookOwner = "SceneController";
    // Names and paths of the scene's own objects and assets.
    static constexpr std::string_view PoolRootName = "ScenePool";
    static constexpr std::string_view EffectPrefabPath = "Scene/Effect";
    static constexpr std::string_view EffectIdleSprite = "empty";
    static constexpr std::string_view OverlayRootName = "Overlay";
    static constexpr std::string_view LoadingOverlayName = "Loading";
    static constexpr std::string_view LoadingSpriteName = "loading";
    static constexpr std::string_view LoadingPanelName = "LoadingPanel";
    // The two scene data names given to the per-map sheets.
    static constexpr std::string_view SceneDataNameA = "scene";
    static constexpr std::string_view SceneDataNameB = "marks";
    // The sprites over a non-player character with a task to offer (state 1) or to hand in (state 10).
    static constexpr std::string_view TaskOfferedSprite = "task_offered";
    static constexpr std::string_view TaskDoneSprite = "task_done";
    static constexpr std::string_view CreateRoutineName = "CreatePendingEntities";
    static constexpr std::string_view FillRoutineName = "FillPoolsRoutine";
    static constexpr std::string_view FillPoolsMessage = "FillPools";
    static constexpr float WatchdogSeconds = 3.0f;
    static constexpr float LoadingSweepStart = -610.0f;
    static constexpr size_t PoolKeep = 50;
    static constexpr int32_t ActorPoolFill = 50;
    static constexpr int32_t EffectPoolFill = 20;

    // Queue kinds and local kinds.
    static constexpr int32_t MapLoadKind = 0;
    static constexpr int32_t SkillOnTargetKind = 0x0100;  // Data the skill id
    static constexpr int32_t EnterGameKind = 0x3001;
    static constexpr int32_t PlayerRecordKind = 0x0004;  // the player record arrived or changed
    static constexpr int32_t MapEntryKind = 0x8000;
    static constexpr int32_t EntityArrivesKind = 0x8001;
    static constexpr int32_t MapLabelKind = 0x8003;
    static constexpr int32_t EntityLeavesKind = 0x8004;
    static constexpr int32_t MapLeaveKind = 0x8005;
    static constexpr int32_t MapChangedLocalKind = 0x1602;
    static constexpr int32_t TransitionCoverKind = 0x1414;  // the interface covers the map change

    // The shared fields (scene/SceneShared.h says what each holds).
    static inline auto& UiScale = SceneShared.UiScale;
    static inline auto& EffectPool = SceneShared.EffectPool;
    static inline auto& PoolRoot = SceneShared.PoolRoot;
    static inline auto& EffectPrefab = SceneShared.EffectPrefab;
    static inline auto& StatusEffectObject = SceneShared.StatusEffectObject;
    static inline auto& StatusEffectOwner = SceneShared.StatusEffectOwner;
    static inline auto& StatusEffectName = SceneShared.StatusEffectName;
    static inline auto& EnterTime = SceneShared.EnterTime;
    // The map scene's shared fields (these, the effect drivers, the shared effect sheet, the held
    // direction) back to their values at load: the client scene's teardown calls it, so that a scene
    // built after another one holds nothing of the old one's objects.
    static void ResetShared();

    static void DescribeMessages(engine::MessageTable& table);

    CELLREALM_HOOK(ActorPrefab, std::shared_ptr<engine::Prefab>);
    CELLREALM_HOOK(ObjectPrefab, std::shared_ptr<engine::Prefab>);
    CELLREALM_HOOK(EntityContainer, engine::Ref<engine::GameObject>);
    engine::Ref<engine::GameObject> LoadingOverlay;
    // The scene queue, created with the component and never replaced; also its own lock. Shared so that
    // producers on other threads never outlive it.
    const std::shared_ptr<EnvelopeQueue> SceneQueue = std::make_shared<EnvelopeQueue>();
    std::vector<uint32_t> PendingEntityIds;
    std::vector<engine::Ref<engine::GameObject>> ObjectPool;
    std::vector<engine::Ref<engine::GameObject>> ActorPool;
    std::shared_ptr<SceneSheets> Sheets;
    std::string SessionText;
    CELLREALM_HOOK(EffectSpriteCollection, engine::Ref<engine::GameObject>);  // an object carrying the effect sprite collection
    CELLREALM_HOOK(CellMarkerPrefab, std::shared_ptr<engine::Prefab>);
    CELLREALM_HOOK(DeathEffectPrefab, std::shared_ptr<engine::Prefab>);
    // Places every entered map's hero; one on this object is used (or made) when none is given.
    engine::Ref<HeroMapController> HeroControl;
    engine::Ref<UIPanel> LoadingPanel;
    bool LoadingSweepActive = false;
    int32_t RoutineBeat = 0;
    float WatchdogTimer = 0.0f;

    // Any thread: appends at the tail under the queue's lock.
    void EnqueueMessage(EnvelopePtr envelope) { SceneQueue->Enqueue(std::move(envelope)); }
    // Main thread, once per frame: watchdog, loading sweep, then every queued envelope (and those
    // appended meanwhile).
    void ProcessMessages();
    // Synchronous local events sent to the scene object by name (main thread).
    void OnMessage(EnvelopePtr envelope);
    // Empties the scene queue under its lock and drops the per-map sheets.
    void ClearMessageQueue();
    // Destroys every child of the entity container.
    void ClearContainer();

    // ---- Entities
    void AddPendingEntity(const std::shared_ptr<InterCharacter>& record);
    void OnEntityLeft(uint32_t id);
    engine::Coroutine CreatePendingEntities();
    void CreateEntity(const std::shared_ptr<InterCharacter>& record);
    void RemoveEntity(uint32_t id);
    void FillPools();
    engine::Coroutine FillPoolsRoutine();
    static engine::Ref<engine::GameObject> TakeEffectObject();
    static void ReturnEffectObject(engine::GameObject* object);
    // A non-player character's task marker: state 1 a task on offer, 10 one to hand in, else none.
    static void ShowTaskMarker(class ActorObject& actor, int32_t state);

    // ---- Map load, entry and leave
    void OnSceneDataLoaded();
    void ShowLoading();
    void ClearLoadingRefs();
    engine::Coroutine EnterFollowUp();
    engine::Coroutine EnterFollowUpEnd();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The switch over scene queue kinds; kinds it does not handle are dropped.
    virtual void HandleQueuedMessage(const MessageEnvelope& envelope);
    // The switch over local event kinds; others have no effect.
    virtual void HandleLocalMessage(const MessageEnvelope& envelope);

private:
    void OnMapLoad(const MessageEnvelope& envelope);
    void OnMapEntry(const std::shared_ptr<InterMapInfo>& map);
    void OnMapLeave();
    void CreateGroundObject(const InterCharacter& record);
    void ApplyVisibleLimit(class ActorObject& actor);
    static void TrimPool(std::vector<engine::Ref<engine::GameObject>>& pool);

    bool subscribed_ = false;
};
