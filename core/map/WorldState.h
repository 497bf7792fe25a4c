#pragma once
// The client side of the world: screen and camera factors, the current map and the objects of the map
// scene, the hero's automation, and the flags through which the interface and the start-up flow work
// together. Plain statics read and assigned directly, all on the main thread (the network intake never
// touches them). The map scene's static operations on this state live with the map scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/map/CellGrid.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class DisplayPixesObject;
class EntityRegistry;
class EntityActionQueue;
class FrameSheet;
class FrameSheetCache;
class FrameSheetHandle;
class FrameSheetStore;
class IntervalTimer;
class MapGridLoader;
class MapUnits;
class SceneSheets;
class MapGrid;
class MapView;
class PathFinder;
class ActorObject;
class InterCharacter;
class ActorSprite;
class TargetMarker;
namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class WorldState {
public:
    WorldState() = delete;

    // ---- Screen and camera
    static inline int32_t ScreenWidth = 800;   // until the scene controller stores the real size
    static inline int32_t ScreenHeight = 480;
    static inline bool ScreenFitDone = false;
    static inline float CameraZoom = 1.0f;
    static inline float ScreenFitFactor = 0.0f;
    static inline float CameraSize = 0.0f;
    static inline bool UiZoomChanged = false;  // the interface camera was zoomed away from CameraSize

    // ---- Map and map scene
    static inline std::string MapName;  // resource name of the current map
    static inline bool MapFlagA = false;
    static inline bool MapFlagB = false;
    static inline std::shared_ptr<FrameSheetStore> SheetStore;
    static inline std::shared_ptr<FrameSheetStore> SharedSheetStore;
    static inline std::shared_ptr<FrameSheetCache> SheetCache;
    static inline std::shared_ptr<FrameSheetHandle> BaseSheetHandle;
    static inline engine::Ref<::MapView> MapView;
    static inline std::shared_ptr<EntityRegistry> Registry;
    static inline std::shared_ptr<std::vector<std::shared_ptr<IntervalTimer>>> ActionTimers;
    static inline int32_t MapWidth = 256;   // cells
    static inline int32_t MapHeight = 256;
    static inline std::shared_ptr<const CellGrid<bool>> MapBlocked;
    static inline int32_t MapOutsideValue = 0;
    static inline std::shared_ptr<const CellGrid<int32_t>> MapMarked;
    static inline std::shared_ptr<::MapUnits> MapUnits;
    static inline std::shared_ptr<ActorSprite> SharedSpriteA;
    static inline std::shared_ptr<ActorSprite> SharedSpriteB;
    // Created with its empty list by the map scene, whose type it is.
    static inline std::shared_ptr<EntityActionQueue> ActionQueue;
    // The hero's actor (a PlayerActor of the map scene).
    static inline engine::Ref<DisplayPixesObject> Hero;
    static inline engine::Ref<::TargetMarker> TargetMarker;
    static inline int32_t StartPixelX = 0;  // start cell x * 48 + 24
    static inline int32_t StartPixelY = 0;  // start cell y * 32 + 16
    static inline int32_t OriginX = 0;
    static inline int32_t OriginY = 0;
    static inline int32_t PlayersInView = 0;
    static inline bool SceneReady = false;
    static inline bool MapSwitchNotice = false;
    static inline bool NameplatesShown = true;
    static inline bool MarkersShown = true;
    static inline int32_t PendingActionId = -1;  // negative: none
    static inline engine::Ref<engine::GameObject> SelectionMarkA;
    static inline engine::Ref<engine::GameObject> SelectionMarkB;
    static inline bool OverlaysHidden = false;
    static inline std::shared_ptr<engine::Prefab> SceneSetupPrefab;
    static inline engine::Ref<engine::GameObject> SceneAnchor;
    static inline bool SettingsLoaded = false;
    static inline std::vector<engine::Vector2> PathList;  // the hero's current path, cell by cell
    static inline engine::Vector3 PathMarkerPosition{0, 0, 0};
    static inline std::string PathMarkerMap;
    static inline engine::Ref<engine::GameObject> ActorShared;
    static inline std::shared_ptr<engine::Prefab> MarkerPrefab;
    // Quality display settings, one per item quality; the fourth is declared before the third.
    static inline bool ShowQuality1 = false;
    static inline bool ShowQuality2 = false;
    static inline bool ShowQuality4 = false;
    static inline bool ShowQuality3 = false;
    static inline bool ShowQuality5 = false;
    static inline int32_t VisibleLimit = 0;  // most other players shown; 0 = no limit
    static inline std::shared_ptr<MapGridLoader> GridLoader;
    // Map-scene state that the fields above do not cover.
    static inline bool MapChangeSeen = false;   // a map change has been handled since the last login
    static inline std::string EnteredMapName;   // the name given to the last scene entry
    static inline float MapEnterTime = 0.0f;    // engine time of the last entry or grid
    static inline bool TaskStepArmed = false;
    static inline bool AutoAttackArmed = false;  // the hero attacks its chosen target when it arrives
    static inline bool WalkCommandSeen = false;
    static inline bool SkillRequested = false;
    static inline int32_t AutoSkillId = 0;
    static inline int32_t ActionLatch = 0;
    static inline bool TaskFollowFlag = false;
    static inline bool AutoWalking = false;
    static inline bool SpecialAreaFlag = false;
    static inline std::string SpecialAreaName;
    static inline std::string LastTargetName;  // a character of this name becomes the hero's target on arrival
    static inline uint32_t ReachedObjectId = 0;  // the ground item the scene last asked to pick up on arrival
    // The map labels' blinking sprite sheet and the area marker's sheet cache, from the scene's sheets.
    static inline std::shared_ptr<FrameSheet> LabelSpriteHolder;
    static inline std::shared_ptr<FrameSheetCache> AreaMarkSheet;

    // ---- Scene entry and teardown (the map scene's operations; ApplyMapRecord lives with the core)
    // Every field above and below back to its value at load, so that a client scene built after another
    // one starts clean. The client scene's teardown calls it; leaving the game for the login screen or a
    // reconnect resets only the fields its own steps name. Each field's reset repeats its initialiser
    // (the core suite checks that they agree).
    static void Reset();
    static void LoadDisplaySettings();
    static void EnterScene(const std::string& mapName, int32_t a, int32_t b, const std::shared_ptr<SceneSheets>& sheets,
                           int32_t cellX, int32_t cellY);
    // Takes a newly loaded grid as the current map's.
    static void ApplyMapRecord(const std::shared_ptr<MapGrid>& grid);
    static void AddMapLabel(const std::string& text, int32_t x, int32_t y);
    static void ClearMap(bool unloadAssets);
    static void ReleaseScene(bool unloadAssets);

    // ---- Navigation, travel and the hero's targets (the map scene's operations below)
    static inline PathFinder* ActivePathFinder = nullptr;  // only while a route query runs
    static inline bool AttackReady = false;
    static inline bool TargetChosen = false;
    static inline bool LinkTargetPending = false;  // a task link walks toward a named target
    static inline bool TouchHeld = false;
    static inline int32_t HeldDirection = -1;  // a direction held while the hero was busy; -1 none
    static inline int32_t SelectedId = 0;
    static inline int32_t BodyModelId = 0;
    // The maps left toward TravelTrailGoal on the current journey: a route never leads back to them.
    static inline std::vector<std::string> TravelTrail;
    static inline std::string TravelTrailGoal;

    // Cell values: 0 open, 1 a blocking actor, 1000 blocked by the map; outside the map (or without a
    // grid) MapOutsideValue. Above 100 nothing passes; 1 to 100 only an unselectable walker.
    static int32_t GetCellValueAt(int32_t x, int32_t y, bool withActors);
    static int32_t GetCellValue(int32_t x, int32_t y) { return GetCellValueAt(x, y, true); }
    static bool IsInsideMap(int32_t x, int32_t y) { return x >= 0 && x < MapWidth && y >= 0 && y < MapHeight; }
    // The cell's record of the map (MapMarked); none outside the map or without records.
    static std::optional<int32_t> GetCellRecord(int32_t x, int32_t y);
    // A route from one cell toward another, start first; empty when there is none.
    static std::vector<engine::Vector2> FindPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // The cell next to a goal on the hero's side when it is open, else the goal.
    static engine::Vector2 ApproachCell(int32_t x, int32_t y);
    // The first passable cell from a goal toward the hero along one axis; the hero's cell when none.
    static engine::Vector2 FindOpenCellNear(int32_t x, int32_t y);
    // Walks the hero to a cell of the named map, through the current map's links for another map.
    static void TravelTo(const std::string& mapName, int32_t x, int32_t y, const std::optional<std::string>& selectName,
                         int32_t mode);
    // Follows a task link split on underscores: 4 parts walk on this map, 5 to 7 travel.
    static void FollowLinkParts(const std::vector<std::string>& parts);
    static int32_t ToViewX(int32_t px) { return px - OriginX - (px < 0 ? 48 : 0); }
    static int32_t ToViewY(int32_t py) { return py - OriginY - (py < 0 ? 32 : 0); }

    // ---- Name plates
    // Copies a character record's name, colour, title, rank icon and group label onto its actor.
    static void ApplyActorNameplate(const std::shared_ptr<InterCharacter>& record, ActorObject* actor);
    static std::string CleanDisplayText(const std::string& text);
    // Other actors' overlays off (true) or on.
    static void HideActorOverlays(bool hide);

    // ---- Hero automation, targets and automatic walking
    static inline bool PopupPending = false;
    static inline bool AutoTaskPending = false;
    static inline bool LinkWalkActive = false;
    static inline int32_t AutoPlayMode = 0;  // 0 off, 1 on (the hero's commands also write 2)
    static inline int32_t TravelValue = 0;
    static inline int32_t PendingSkillId = 0;
    static inline std::string TravelMapName;
    static inline std::string PendingTargetText;
    static inline int32_t PendingTargetKind = 0;
    static inline int32_t AutoWalkX = 0;
    static inline int32_t AutoWalkY = 0;
    static inline bool AutoFlagA = false;
    static inline bool AutoFlagB = false;
    static inline bool AutoFlagC = false;
    static inline int32_t AutoActionValue = 0;
    static inline int32_t AutoActionValueB = 0;
    static inline int32_t AutoPanelValueA = 0;
    static inline int32_t AutoPanelValueB = 0;
    static inline engine::Vector2 AutoPanelPoint{0, 0};
    static inline bool AutoFlagD = false;
    static inline bool AutoFlagE = false;
    static inline bool AutoFlagF = false;
    static inline bool TalkRetryPending = false;
    static inline int32_t AutoStepValue = 0;
    static inline std::string ActionTargetName;
    static inline int32_t AutoStepValueB = 0;
    static inline bool AutoFlagG = false;
    static inline bool AutoFlagH = false;
    // The skill queue of automatic play: while it is active, the shortcut bar only queues its skill
    // (AutoSkillId) with the place to use it at (1 the target, 2 the hero, 0 the target by map rule).
    static inline bool SkillQueueActive = false;
    static inline int32_t QueuedSkillMode = 0;
    // Automatic collection: the kind of map object wanted and the object being worked on (0 none).
    static inline std::string CollectName;
    static inline int32_t CollectTargetId = 0;

    // ---- Task panel: automatic task flow, links, pickup (the task manager and the scene)
    static inline bool AutoTaskResume = false;    // the automatic task flow resumes after a pop-up
    static inline bool AutoPlayTaskSeen = false;  // automatic play met an unfinished task count
    static inline bool AutoFollowHold = false;    // following the tracked task waits while set
    static inline bool ItemLinkShown = false;     // an item tip opened from a link is up
    static inline bool LinkEventPending = false;  // a travel link is on its way
    static inline bool HintEffectShown = false;
    static inline std::string LinkSource;         // the talk-list link that may be opened again
    static inline int32_t LinkMode = 0;
    static inline int32_t TalkOptionCount = 0;    // goods cells laid out by the talk windows
    static inline int32_t PickupWait = 0;         // 1 while an automatic pickup walk is under way
    static inline bool PickupScheduled = false;
    static inline int32_t CounterValue = 0;       // the task counter, full at 220
    static inline bool MapTransition = false;     // a map change is under way

    // ---- Interface and start-up flow
    static inline bool DialogActive = false;
    static inline bool TaskAutoRun = false;      // the tracked task is followed automatically
    static inline bool PopupExtraShown = false;  // the pop-up controller's extra object goes with the NPC dialogue
    static inline std::string StartupText;
    static inline int32_t FlowStage = 0;
    static inline std::string AccountId;  // account name of the verified platform login
    static inline bool ReloginPending = false;  // a reconnect is under way: the role list enters the stored role
    static inline bool TalkActive = false;
    static inline bool NewCharacter = false;
    static inline std::string SelectedServerText;
    static inline std::string BannerText;
    static inline bool TipOpen = false;
    static inline std::string PendingTalkText;
    static inline int32_t DialogStage = 0;
    static inline std::string ServerListText;
    static inline int32_t CostWindowMode = 0;
    static inline int32_t TaskPanelValue = 0;
    static inline int32_t KeywordGridValue = 0;
    static inline std::string ServerTextA;
    static inline std::string ServerTextB;
};
