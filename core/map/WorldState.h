#pragma once
// The client side of the world: screen and camera factors, the current map and the objects of the map
// scene, the hero's automation, and the flags through which the interface and the start-up flow work
// together. Plain statics read and assigned directly, all on the main thread (the network intake never
// touches them); each is a name for a field of one record, which the client scene's teardown resets
// whole. The map scene's static operations on this state live with the map scene.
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
class tk2dSpriteCollection;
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

// The world state's fields, each with its value at load. WorldState names each of them as a static of
// its own; WorldState::Reset() gives the whole record its initialisers again, so a field added here is
// reset with the others. A field declared in WorldState itself instead would be missed.
struct WorldStateFields {
    // ---- Screen and camera
    int32_t ScreenWidth = 800;   // until the scene controller stores the real size
    int32_t ScreenHeight = 480;
    bool ScreenFitDone = false;
    float CameraZoom = 1.0f;
    float ScreenFitFactor = 0.0f;
    float CameraSize = 0.0f;
    bool UiZoomChanged = false;  // the interface camera was zoomed away from CameraSize

    // ---- Map and map scene
    std::string MapName;  // resource name of the current map
    bool MapFlagA = false;
    bool MapFlagB = false;
    std::shared_ptr<FrameSheetStore> SheetStore;
    std::shared_ptr<FrameSheetStore> SharedSheetStore;
    std::shared_ptr<FrameSheetCache> SheetCache;
    std::shared_ptr<FrameSheetHandle> BaseSheetHandle;
    engine::Ref<::MapView> MapView;
    std::shared_ptr<EntityRegistry> Registry;
    std::shared_ptr<std::vector<std::shared_ptr<IntervalTimer>>> ActionTimers;
    int32_t MapWidth = 256;   // cells
    int32_t MapHeight = 256;
    std::shared_ptr<const CellGrid<bool>> MapBlocked;
    int32_t MapOutsideValue = 0;
    std::shared_ptr<const CellGrid<int32_t>> MapMarked;
    std::shared_ptr<::MapUnits> MapUnits;
    std::shared_ptr<ActorSprite> SharedSpriteA;
    std::shared_ptr<ActorSprite> SharedSpriteB;
    // Created with its empty list by the map scene, whose type it is.
    std::shared_ptr<EntityActionQueue> ActionQueue;
    // The hero's actor (a PlayerActor of the map scene).
    engine::Ref<DisplayPixesObject> Hero;
    engine::Ref<::TargetMarker> TargetMarker;
    int32_t StartPixelX = 0;  // start cell x * 48 + 24
    int32_t StartPixelY = 0;  // start cell y * 32 + 16
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    int32_t PlayersInView = 0;
    bool SceneReady = false;
    bool MapSwitchNotice = false;
    bool NameplatesShown = true;
    bool MarkersShown = true;
    int32_t PendingActionId = -1;  // negative: none
    engine::Ref<engine::GameObject> SelectionMarkA;
    engine::Ref<engine::GameObject> SelectionMarkB;
    bool OverlaysHidden = false;
    std::shared_ptr<engine::Prefab> SceneSetupPrefab;
    engine::Ref<engine::GameObject> SceneAnchor;
    bool SettingsLoaded = false;
    std::vector<engine::Vector2> PathList;  // the hero's current path, cell by cell
    engine::Vector3 PathMarkerPosition{0, 0, 0};
    std::string PathMarkerMap;
    engine::Ref<engine::GameObject> ActorShared;
    // The sprites a window's animation shows while its frame sheet loads (the shared actor sprites).
    engine::Ref<tk2dSpriteCollection> PlaceholderCollection;
    std::shared_ptr<engine::Prefab> MarkerPrefab;
    // Quality display settings, one per item quality; the fourth is declared before the third.
    bool ShowQuality1 = false;
    bool ShowQuality2 = false;
    bool ShowQuality4 = false;
    bool ShowQuality3 = false;
    bool ShowQuality5 = false;
    int32_t VisibleLimit = 0;  // most other players shown; 0 = no limit
    std::shared_ptr<MapGridLoader> GridLoader;
    // Map-scene state that the fields above do not cover.
    bool MapChangeSeen = false;   // a map change has been handled since the last login
    std::string EnteredMapName;   // the name given to the last scene entry
    float MapEnterTime = 0.0f;    // engine time of the last entry or grid
    bool TaskStepArmed = false;
    bool AutoAttackArmed = false;  // the hero attacks its chosen target when it arrives
    bool WalkCommandSeen = false;
    bool SkillRequested = false;
    int32_t AutoSkillId = 0;
    int32_t ActionLatch = 0;
    bool TaskFollowFlag = false;
    bool AutoWalking = false;
    bool SpecialAreaFlag = false;
    std::string SpecialAreaName;
    std::string LastTargetName;  // a character of this name becomes the hero's target on arrival
    uint32_t ReachedObjectId = 0;  // the ground item the scene last asked to pick up on arrival
    // The map labels' blinking sprite sheet and the area marker's sheet cache, from the scene's sheets.
    std::shared_ptr<FrameSheet> LabelSpriteHolder;
    std::shared_ptr<FrameSheetCache> AreaMarkSheet;
    std::shared_ptr<FrameSheet> AreaBannerSheet;  // the area banner's picture

    // ---- Navigation, travel and the hero's targets
    PathFinder* ActivePathFinder = nullptr;  // only while a route query runs
    bool AttackReady = false;
    bool TargetChosen = false;
    bool LinkTargetPending = false;  // a task link walks toward a named target
    bool TouchHeld = false;
    int32_t HeldDirection = -1;  // a direction held while the hero was busy; -1 none
    int32_t SelectedId = 0;
    int32_t BodyModelId = 0;
    // The maps left toward TravelTrailGoal on the current journey: a route never leads back to them.
    std::vector<std::string> TravelTrail;
    std::string TravelTrailGoal;

    // ---- Hero automation, targets and automatic walking
    bool PopupPending = false;
    bool AutoTaskPending = false;
    bool LinkWalkActive = false;
    int32_t AutoPlayMode = 0;  // 0 off, 1 on (the hero's commands also write 2)
    int32_t TravelValue = 0;
    int32_t PendingSkillId = 0;
    std::string TravelMapName;
    std::string PendingTargetText;
    int32_t PendingTargetKind = 0;
    int32_t AutoWalkX = 0;
    int32_t AutoWalkY = 0;
    bool AutoFlagA = false;
    bool AutoFlagB = false;
    bool AutoFlagC = false;
    int32_t AutoActionValue = 0;
    int32_t AutoActionValueB = 0;
    int32_t AutoPanelValueA = 0;
    int32_t AutoPanelValueB = 0;
    engine::Vector2 AutoPanelPoint{0, 0};
    bool AutoFlagD = false;
    bool AutoFlagE = false;
    bool AutoFlagF = false;
    bool TalkRetryPending = false;
    int32_t AutoStepValue = 0;
    std::string ActionTargetName;
    int32_t AutoStepValueB = 0;
    bool AutoFlagG = false;
    bool AutoFlagH = false;
    // The skill queue of automatic play: while it is active, the shortcut bar only queues its skill
    // (AutoSkillId) with the place to use it at (1 the target, 2 the hero, 0 the target by map rule).
    bool SkillQueueActive = false;
    int32_t QueuedSkillMode = 0;
    // Automatic collection: the kind of map object wanted and the object being worked on (0 none).
    std::string CollectName;
    int32_t CollectTargetId = 0;

    // ---- Task panel: automatic task flow, links, pickup (the task manager and the scene)
    bool AutoTaskResume = false;    // the automatic task flow resumes after a pop-up
    bool AutoPlayTaskSeen = false;  // automatic play met an unfinished task count
    bool AutoFollowHold = false;    // following the tracked task waits while set
    bool ItemLinkShown = false;     // an item tip opened from a link is up
    bool LinkEventPending = false;  // a travel link is on its way
    bool HintEffectShown = false;
    std::string LinkSource;         // the talk-list link that may be opened again
    int32_t LinkMode = 0;
    int32_t TalkOptionCount = 0;    // goods cells laid out by the talk windows
    int32_t PickupWait = 0;         // 1 while an automatic pickup walk is under way
    bool PickupScheduled = false;
    int32_t CounterValue = 0;       // the task counter, full at 220
    bool MapTransition = false;     // a map change is under way

    // ---- Interface and start-up flow
    bool DialogActive = false;
    bool TaskAutoRun = false;      // the tracked task is followed automatically
    bool PopupExtraShown = false;  // the pop-up controller's extra object goes with the NPC dialogue
    std::string StartupText;
    int32_t FlowStage = 0;
    std::string AccountId;  // account name of the verified platform login
    bool ReloginPending = false;  // a reconnect is under way: the role list enters the stored role
    bool TalkActive = false;
    bool NewCharacter = false;
    std::string SelectedServerText;
    std::string BannerText;
    bool TipOpen = false;
    std::string PendingTalkText;
    int32_t DialogStage = 0;
    std::string ServerListText;
    int32_t CostWindowMode = 0;
    int32_t TaskPanelValue = 0;
    int32_t KeywordGridValue = 0;
    std::string ServerTextA;
    std::string ServerTextB;

    bool operator==(const WorldStateFields&) const = default;
};

class WorldState {
public:
    WorldState() = delete;

    // The fields, one record; each name below is bound to its field for the whole run (a reference to a
    // static's member is constant-initialised, so the names are good before any start-up code runs).
    static inline WorldStateFields Shared{};

    // ---- Screen and camera
    static inline auto& ScreenWidth = Shared.ScreenWidth;
    static inline auto& ScreenHeight = Shared.ScreenHeight;
    static inline auto& ScreenFitDone = Shared.ScreenFitDone;
    static inline auto& CameraZoom = Shared.CameraZoom;
    static inline auto& ScreenFitFactor = Shared.ScreenFitFactor;
    static inline auto& CameraSize = Shared.CameraSize;
    static inline auto& UiZoomChanged = Shared.UiZoomChanged;

    // ---- Map and map scene
    static inline auto& MapName = Shared.MapName;
    static inline auto& MapFlagA = Shared.MapFlagA;
    static inline auto& MapFlagB = Shared.MapFlagB;
    static inline auto& SheetStore = Shared.SheetStore;
    static inline auto& SharedSheetStore = Shared.SharedSheetStore;
    static inline auto& SheetCache = Shared.SheetCache;
    static inline auto& BaseSheetHandle = Shared.BaseSheetHandle;
    static inline auto& MapView = Shared.MapView;
    static inline auto& Registry = Shared.Registry;
    static inline auto& ActionTimers = Shared.ActionTimers;
    static inline auto& MapWidth = Shared.MapWidth;
    static inline auto& MapHeight = Shared.MapHeight;
    static inline auto& MapBlocked = Shared.MapBlocked;
    static inline auto& MapOutsideValue = Shared.MapOutsideValue;
    static inline auto& MapMarked = Shared.MapMarked;
    static inline auto& MapUnits = Shared.MapUnits;
    static inline auto& SharedSpriteA = Shared.SharedSpriteA;
    static inline auto& SharedSpriteB = Shared.SharedSpriteB;
    static inline auto& ActionQueue = Shared.ActionQueue;
    static inline auto& Hero = Shared.Hero;
    static inline auto& TargetMarker = Shared.TargetMarker;
    static inline auto& StartPixelX = Shared.StartPixelX;
    static inline auto& StartPixelY = Shared.StartPixelY;
    static inline auto& OriginX = Shared.OriginX;
    static inline auto& OriginY = Shared.OriginY;
    static inline auto& PlayersInView = Shared.PlayersInView;
    static inline auto& SceneReady = Shared.SceneReady;
    static inline auto& MapSwitchNotice = Shared.MapSwitchNotice;
    static inline auto& NameplatesShown = Shared.NameplatesShown;
    static inline auto& MarkersShown = Shared.MarkersShown;
    static inline auto& PendingActionId = Shared.PendingActionId;
    static inline auto& SelectionMarkA = Shared.SelectionMarkA;
    static inline auto& SelectionMarkB = Shared.SelectionMarkB;
    static inline auto& OverlaysHidden = Shared.OverlaysHidden;
    static inline auto& SceneSetupPrefab = Shared.SceneSetupPrefab;
    static inline auto& SceneAnchor = Shared.SceneAnchor;
    static inline auto& SettingsLoaded = Shared.SettingsLoaded;
    static inline auto& PathList = Shared.PathList;
    static inline auto& PathMarkerPosition = Shared.PathMarkerPosition;
    static inline auto& PathMarkerMap = Shared.PathMarkerMap;
    static inline auto& ActorShared = Shared.ActorShared;
    static inline auto& PlaceholderCollection = Shared.PlaceholderCollection;
    static inline auto& MarkerPrefab = Shared.MarkerPrefab;
    static inline auto& ShowQuality1 = Shared.ShowQuality1;
    static inline auto& ShowQuality2 = Shared.ShowQuality2;
    static inline auto& ShowQuality4 = Shared.ShowQuality4;
    static inline auto& ShowQuality3 = Shared.ShowQuality3;
    static inline auto& ShowQuality5 = Shared.ShowQuality5;
    static inline auto& VisibleLimit = Shared.VisibleLimit;
    static inline auto& GridLoader = Shared.GridLoader;
    static inline auto& MapChangeSeen = Shared.MapChangeSeen;
    static inline auto& EnteredMapName = Shared.EnteredMapName;
    static inline auto& MapEnterTime = Shared.MapEnterTime;
    static inline auto& TaskStepArmed = Shared.TaskStepArmed;
    static inline auto& AutoAttackArmed = Shared.AutoAttackArmed;
    static inline auto& WalkCommandSeen = Shared.WalkCommandSeen;
    static inline auto& SkillRequested = Shared.SkillRequested;
    static inline auto& AutoSkillId = Shared.AutoSkillId;
    static inline auto& ActionLatch = Shared.ActionLatch;
    static inline auto& TaskFollowFlag = Shared.TaskFollowFlag;
    static inline auto& AutoWalking = Shared.AutoWalking;
    static inline auto& SpecialAreaFlag = Shared.SpecialAreaFlag;
    static inline auto& SpecialAreaName = Shared.SpecialAreaName;
    static inline auto& LastTargetName = Shared.LastTargetName;
    static inline auto& ReachedObjectId = Shared.ReachedObjectId;
    static inline auto& LabelSpriteHolder = Shared.LabelSpriteHolder;
    static inline auto& AreaMarkSheet = Shared.AreaMarkSheet;
    static inline auto& AreaBannerSheet = Shared.AreaBannerSheet;

    // ---- Scene entry and teardown (the map scene's operations; ApplyMapRecord lives with the core)
    // Every field back to its value at load (the record's initialisers), so that a client scene built
    // after another one starts clean. The client scene's teardown calls it; leaving the game for the
    // login screen or a reconnect resets only the fields its own steps name.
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
    static inline auto& ActivePathFinder = Shared.ActivePathFinder;
    static inline auto& AttackReady = Shared.AttackReady;
    static inline auto& TargetChosen = Shared.TargetChosen;
    static inline auto& LinkTargetPending = Shared.LinkTargetPending;
    static inline auto& TouchHeld = Shared.TouchHeld;
    static inline auto& HeldDirection = Shared.HeldDirection;
    static inline auto& SelectedId = Shared.SelectedId;
    static inline auto& BodyModelId = Shared.BodyModelId;
    static inline auto& TravelTrail = Shared.TravelTrail;
    static inline auto& TravelTrailGoal = Shared.TravelTrailGoal;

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
    static inline auto& PopupPending = Shared.PopupPending;
    static inline auto& AutoTaskPending = Shared.AutoTaskPending;
    static inline auto& LinkWalkActive = Shared.LinkWalkActive;
    static inline auto& AutoPlayMode = Shared.AutoPlayMode;
    static inline auto& TravelValue = Shared.TravelValue;
    static inline auto& PendingSkillId = Shared.PendingSkillId;
    static inline auto& TravelMapName = Shared.TravelMapName;
    static inline auto& PendingTargetText = Shared.PendingTargetText;
    static inline auto& PendingTargetKind = Shared.PendingTargetKind;
    static inline auto& AutoWalkX = Shared.AutoWalkX;
    static inline auto& AutoWalkY = Shared.AutoWalkY;
    static inline auto& AutoFlagA = Shared.AutoFlagA;
    static inline auto& AutoFlagB = Shared.AutoFlagB;
    static inline auto& AutoFlagC = Shared.AutoFlagC;
    static inline auto& AutoActionValue = Shared.AutoActionValue;
    static inline auto& AutoActionValueB = Shared.AutoActionValueB;
    static inline auto& AutoPanelValueA = Shared.AutoPanelValueA;
    static inline auto& AutoPanelValueB = Shared.AutoPanelValueB;
    static inline auto& AutoPanelPoint = Shared.AutoPanelPoint;
    static inline auto& AutoFlagD = Shared.AutoFlagD;
    static inline auto& AutoFlagE = Shared.AutoFlagE;
    static inline auto& AutoFlagF = Shared.AutoFlagF;
    static inline auto& TalkRetryPending = Shared.TalkRetryPending;
    static inline auto& AutoStepValue = Shared.AutoStepValue;
    static inline auto& ActionTargetName = Shared.ActionTargetName;
    static inline auto& AutoStepValueB = Shared.AutoStepValueB;
    static inline auto& AutoFlagG = Shared.AutoFlagG;
    static inline auto& AutoFlagH = Shared.AutoFlagH;
    static inline auto& SkillQueueActive = Shared.SkillQueueActive;
    static inline auto& QueuedSkillMode = Shared.QueuedSkillMode;
    static inline auto& CollectName = Shared.CollectName;
    static inline auto& CollectTargetId = Shared.CollectTargetId;

    // ---- Task panel: automatic task flow, links, pickup (the task manager and the scene)
    static inline auto& AutoTaskResume = Shared.AutoTaskResume;
    static inline auto& AutoPlayTaskSeen = Shared.AutoPlayTaskSeen;
    static inline auto& AutoFollowHold = Shared.AutoFollowHold;
    static inline auto& ItemLinkShown = Shared.ItemLinkShown;
    static inline auto& LinkEventPending = Shared.LinkEventPending;
    static inline auto& HintEffectShown = Shared.HintEffectShown;
    static inline auto& LinkSource = Shared.LinkSource;
    static inline auto& LinkMode = Shared.LinkMode;
    static inline auto& TalkOptionCount = Shared.TalkOptionCount;
    static inline auto& PickupWait = Shared.PickupWait;
    static inline auto& PickupScheduled = Shared.PickupScheduled;
    static inline auto& CounterValue = Shared.CounterValue;
    static inline auto& MapTransition = Shared.MapTransition;

    // ---- Interface and start-up flow
    static inline auto& DialogActive = Shared.DialogActive;
    static inline auto& TaskAutoRun = Shared.TaskAutoRun;
    static inline auto& PopupExtraShown = Shared.PopupExtraShown;
    static inline auto& StartupText = Shared.StartupText;
    static inline auto& FlowStage = Shared.FlowStage;
    static inline auto& AccountId = Shared.AccountId;
    static inline auto& ReloginPending = Shared.ReloginPending;
    static inline auto& TalkActive = Shared.TalkActive;
    static inline auto& NewCharacter = Shared.NewCharacter;
    static inline auto& SelectedServerText = Shared.SelectedServerText;
    static inline auto& BannerText = Shared.BannerText;
    static inline auto& TipOpen = Shared.TipOpen;
    static inline auto& PendingTalkText = Shared.PendingTalkText;
    static inline auto& DialogStage = Shared.DialogStage;
    static inline auto& ServerListText = Shared.ServerListText;
    static inline auto& CostWindowMode = Shared.CostWindowMode;
    static inline auto& TaskPanelValue = Shared.TaskPanelValue;
    static inline auto& KeywordGridValue = Shared.KeywordGridValue;
    static inline auto& ServerTextA = Shared.ServerTextA;
    static inline auto& ServerTextB = Shared.ServerTextB;
};
