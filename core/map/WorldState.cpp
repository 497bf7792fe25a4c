#include "core/map/WorldState.h"

#include "core/loading/MapGrid.h"
#include "core/map/MapView.h"
#include "platform/engine/Time.h"

void WorldState::ApplyMapRecord(const std::shared_ptr<MapGrid>& grid) {
    if (!grid) return;
    MapBlocked = grid->Blocked;
    MapOutsideValue = grid->OutsideValue;
    MapMarked = grid->Marked;
    if (::MapView* view = MapView.get()) view->SetMapSize(grid);
    MapEnterTime = engine::Time::time();
}

void WorldState::Reset() {
    // Screen and camera
    ScreenWidth = 800;
    ScreenHeight = 480;
    ScreenFitDone = false;
    CameraZoom = 1.0f;
    ScreenFitFactor = 0.0f;
    CameraSize = 0.0f;
    UiZoomChanged = false;
    // Map and map scene
    MapName = {};
    MapFlagA = false;
    MapFlagB = false;
    SheetStore = {};
    SharedSheetStore = {};
    SheetCache = {};
    BaseSheetHandle = {};
    MapView = {};
    Registry = {};
    ActionTimers = {};
    MapWidth = 256;
    MapHeight = 256;
    MapBlocked = {};
    MapOutsideValue = 0;
    MapMarked = {};
    MapUnits = {};
    SharedSpriteA = {};
    SharedSpriteB = {};
    ActionQueue = {};
    Hero = {};
    TargetMarker = {};
    StartPixelX = 0;
    StartPixelY = 0;
    OriginX = 0;
    OriginY = 0;
    PlayersInView = 0;
    SceneReady = false;
    MapSwitchNotice = false;
    NameplatesShown = true;
    MarkersShown = true;
    PendingActionId = -1;
    SelectionMarkA = {};
    SelectionMarkB = {};
    OverlaysHidden = false;
    SceneSetupPrefab = {};
    SceneAnchor = {};
    SettingsLoaded = false;
    PathList = {};
    PathMarkerPosition = {0, 0, 0};
    PathMarkerMap = {};
    ActorShared = {};
    MarkerPrefab = {};
    ShowQuality1 = false;
    ShowQuality2 = false;
    ShowQuality4 = false;
    ShowQuality3 = false;
    ShowQuality5 = false;
    VisibleLimit = 0;
    GridLoader = {};
    MapChangeSeen = false;
    EnteredMapName = {};
    MapEnterTime = 0.0f;
    TaskStepArmed = false;
    AutoAttackArmed = false;
    WalkCommandSeen = false;
    SkillRequested = false;
    AutoSkillId = 0;
    ActionLatch = 0;
    TaskFollowFlag = false;
    AutoWalking = false;
    SpecialAreaFlag = false;
    SpecialAreaName = {};
    LastTargetName = {};
    ReachedObjectId = 0;
    LabelSpriteHolder = {};
    AreaMarkSheet = {};
    // Scene entry and teardown (the map scene's operations; ApplyMapRecord lives with the core)
    // Navigation, travel and the hero's targets (the map scene's operations below)
    ActivePathFinder = nullptr;
    AttackReady = false;
    TargetChosen = false;
    LinkTargetPending = false;
    TouchHeld = false;
    HeldDirection = -1;
    SelectedId = 0;
    BodyModelId = 0;
    TravelTrail = {};
    TravelTrailGoal = {};
    // Name plates
    // Hero automation, targets and automatic walking
    PopupPending = false;
    AutoTaskPending = false;
    LinkWalkActive = false;
    AutoPlayMode = 0;
    TravelValue = 0;
    PendingSkillId = 0;
    TravelMapName = {};
    PendingTargetText = {};
    PendingTargetKind = 0;
    AutoWalkX = 0;
    AutoWalkY = 0;
    AutoFlagA = false;
    AutoFlagB = false;
    AutoFlagC = false;
    AutoActionValue = 0;
    AutoActionValueB = 0;
    AutoPanelValueA = 0;
    AutoPanelValueB = 0;
    AutoPanelPoint = {0, 0};
    AutoFlagD = false;
    AutoFlagE = false;
    AutoFlagF = false;
    TalkRetryPending = false;
    AutoStepValue = 0;
    ActionTargetName = {};
    AutoStepValueB = 0;
    AutoFlagG = false;
    AutoFlagH = false;
    SkillQueueActive = false;
    QueuedSkillMode = 0;
    CollectName = {};
    CollectTargetId = 0;
    // Task panel: automatic task flow, links, pickup (the task manager and the scene)
    AutoTaskResume = false;
    AutoPlayTaskSeen = false;
    AutoFollowHold = false;
    ItemLinkShown = false;
    LinkEventPending = false;
    HintEffectShown = false;
    LinkSource = {};
    LinkMode = 0;
    TalkOptionCount = 0;
    PickupWait = 0;
    PickupScheduled = false;
    CounterValue = 0;
    MapTransition = false;
    // Interface and start-up flow
    DialogActive = false;
    TaskAutoRun = false;
    PopupExtraShown = false;
    StartupText = {};
    FlowStage = 0;
    AccountId = {};
    ReloginPending = false;
    TalkActive = false;
    NewCharacter = false;
    SelectedServerText = {};
    BannerText = {};
    TipOpen = false;
    PendingTalkText = {};
    DialogStage = 0;
    ServerListText = {};
    CostWindowMode = 0;
    TaskPanelValue = 0;
    KeywordGridValue = 0;
    ServerTextA = {};
    ServerTextB = {};
}
