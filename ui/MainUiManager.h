#pragma once
// The interface manager on the interface root: owner of the interface queue and the entry of local
// events. The network intake appends envelopes from any thread; the per-frame drain hands them to the
// kind switch on the main thread, outside the lock. It keeps one object slot per window, loads windows
// from their bundles, opens, closes and destroys them.
//
// Four dispatch tables stay apart: this manager's queue router (HandleQueuedMessage, over the routes the
// window families declare in ui/QueueRoutes.h and its own steps) and local event switch
// (HandleLocalMessage), the scene queue and the map view's queue.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EnvelopeQueue.h"
#include "platform/base/Hook.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/QueueRoutes.h"
#include "ui/UiShared.h"
#include "ui/WindowCommand.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"

class DelayedPrefabPopupBase;
class HudOverlayBase;
class HudPopupsBase;
class KeyedTable;
class ShortcutBarBase;
class StartupFlowBase;
class TaskManagerBase;
class UILabel;
class WindowCloseButton;
namespace engine {
class Asset;
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

// The shape of every window opener: the bundle's main asset and what the requester passed along.
using WindowLoadedCallback = std::function<void(const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra)>;
namespace window_table {
struct Request;
}

class MainUiManager : public engine::MonoBehaviour {
public:
    static constexpr const char* HookOwner = "MainUiManager";
    // ---- Class-wide values
    // Shared fields (ui/UiShared.h says what each holds).
    static inline auto& CountdownValue = UiShared.CountdownValue;
    static inline auto& PrivilegeSeconds = UiShared.PrivilegeSeconds;
    static inline auto& TimeBase = UiShared.TimeBase;
    static inline auto& ScaleMax = UiShared.ScaleMax;
    static inline auto& ScaleMin = UiShared.ScaleMin;
    // The interface's shared fields (these, the HUD seams' flags, the start-up zoom) back to their
    // values at load: the client scene's teardown calls it. The hooks stay: the next scene fills them.
    static void ResetShared();

    // ---- Fixed texts
    // The five interface fonts, loaded at wake into GameGlobals::Font1..Font5.
    static constexpr std::array<std::string_view, 5> FontResources{"Fonts/interface_regular_font", "Fonts/interface_caption_font_large",
                                                                   "Fonts/interface_numbers_font_for_counters", "Fonts/interface_title_font_outlined",
                                                                   "Fonts/interface_chat_font_with_cjk_fallback"};
    static constexpr std::string_view ScalePrefKey = "ui_scale_v1";
    static constexpr std::string_view ZoomPrefKey = "map_zoom_value";
    static constexpr std::string_view LoginFailedText = "Login failed";
    static constexpr std::string_view LoginRefusedText = "Account is locked";
    static constexpr std::string_view WorldRootEnterMessage = "OnRoleListIn";
    static constexpr std::string_view HudShowMessage = "OnGameEntered";
    static constexpr std::string_view HudHintPrefKey = "hud_hints";
    static constexpr std::string_view EntryCommand = "entr";
    static constexpr std::string_view EntryCommandTail = "hud";
    static constexpr std::string_view RetryCommand = "retrycmd";
    static constexpr std::string_view RetryCommandTail = "wait";
    // The server's prompts (queue kinds 0x0102, 0x0103): shown as prompt windows when the prompt mode
    // preference is 1, else as notices.
    static constexpr std::string_view PromptModePrefKey = "promp";
    static constexpr std::string_view TextNoticePrefix = "[*]";
    static constexpr std::string_view TextNoticeSuffix = " [*] ";
    static constexpr std::string_view ValueNoticePrefix = "[**] ";
    static constexpr std::string_view ValueNoticeSuffix = " [*]";
    static constexpr std::string_view LoginMusicResource = "Sounds/login_theme";
    // What the login screen's message window does with a text it is opened with.
    static constexpr std::string_view LoginQuietText = "quiet";
    static constexpr std::string_view LoginBusyText = "busy";
    static constexpr std::string_view LoginBusyStatus = "The server is busy. Please try again later.";
    static constexpr std::string_view NoticeA = "Finish first";
    static constexpr std::string_view NoticeB = "Busy now";
    static constexpr std::string_view TitleSprite = "wintitle";
    static constexpr std::string_view LevelGateText9 = "Needs level 10";
    static constexpr std::string_view LevelGateText29 = "Needs level 30";
    // The feature-data download (window 69): a version text and four list files.
    static constexpr std::string_view FeatureVersionPath = "features/list/version_of_data.txt";
    static constexpr std::string_view FeatureVersionPrefKey = "feature_data_ver";
    static constexpr std::string_view FeatureFolder = "features/list/cached_tables/";
    static constexpr std::array<std::string_view, 4> FeatureFiles{"tabs.txt", "rows.txt", "links.txt", "icons.txt"};
    static constexpr std::string_view FeatureRemoteFolder = "features/list/";

    static void DescribeMessages(engine::MessageTable& table);

    MainUiManager();

    // Any thread: appends at the tail under the queue's lock; checks nothing about the envelope.
    void EnqueueMessage(EnvelopePtr envelope) { Queue->Enqueue(std::move(envelope)); }
    // Main thread, once per frame: handles every queued envelope (and those appended meanwhile).
    void ProcessMessages();
    // Local events, main thread: handles the envelope before it returns. Send-message on the interface
    // root reaches it by the name GameGlobals::LocalEventEntry; handlers may also call it directly.
    void OnMessage(EnvelopePtr envelope);
    void OnMessage(int32_t kind, EnvelopeData data = {}, int32_t param = -1);
    void IgnoreMessage() {}

    // ---- Windows
    bool WindowExists(int id) const;
    engine::Ref<engine::GameObject> WindowObject(int id) const;
    // An object that lives beside a window without a slot of its own (the storage grid beside the
    // storage bag): routes and the window's open and close reach it through its window's id.
    void SetCompanion(int id, engine::Ref<engine::GameObject> object) { companions_[id] = std::move(object); }
    engine::GameObject* Companion(int id) const;
    bool OpenFlag(int id) const;
    void CloseCurrentWindow(bool unload);
    void DestroyWindow(int windowId, bool unload);
    void LoadWindow(const std::string& name, WindowLoadedCallback callback, EnvelopeData extra);
    void LoadStackedOverlay(EnvelopeData data);
    void LoadDialogWindow(int id, EnvelopeData data);
    // The opener of a window id (the standard, overlay, dialog or special one).
    WindowLoadedCallback OpenerFor(int id);
    void RequestCellListWindow();
    void ShowToasts();
    // A toast whose time ended before an older one was read leaves the stack by itself: its entry goes,
    // the older ones come down into its place, and the toast is destroyed. False when it is not in the
    // stack or is the oldest (the close event takes that one).
    bool RemoveToast(engine::GameObject* toast, float olderReach);
    void ResumeStartFlow();
    void RefreshBanner();
    void RequestReturnBanner();
    // ---- Return to login, teardown and reconnect (Teardown.cpp). Virtual so that tests can spy on the
    // roads without running them.
    virtual void ReturnToLogin(bool relogin);
    virtual void RequestAccountRecheck();
    virtual void ResetEntryAfterWait();
    void TearDownGame();
    void BeginReconnect();
    void TearDownForRelogin();
    // The platform bridge's answer to the account re-check (by name, GameGlobals::UiRoot).
    void OnRecheckResult(bool ok);
    void ReconnectAfterRecheck();
    void TearDownForReconnect();
    void DestroyEntryWindows();
    void RestoreNoticeArea();
    engine::Coroutine ShowDelayedNotice(std::string text);
    void RemoveMarker(int32_t id);
    static constexpr std::string_view RecheckResultMessage = "OnAccountRechecked";
    static constexpr std::string_view BridgeObjectName = "Yl_Recieve";
    static constexpr int32_t LoginMusicId = 10300;

    // ---- Server commands, resource codes, banners (MainUiManagerCommands.cpp)
    void RouteWindowCommand(const MessageEnvelope& envelope);
    void RouteResourceCode(const MessageEnvelope& envelope);
    void ToggleScrollingBanner(const MessageEnvelope& envelope);
    void UpdateServerNoticeBar();
    void TogglePersonalOverlay(const MessageEnvelope& envelope);
    void RefreshNameplate(uint32_t id);
    void RefreshHeroNameplate();
    // The hero's name label set again in its current colour; with the flag it gets its marker, without
    // it loses it.
    void UpdateHeroMarker(bool marker);
    // The corner map's retry values until the corner map holds them itself.
    CornerMapRetry CornerRetry;
    static constexpr std::string_view CountdownMark = "c";
    static constexpr std::string_view PersonalActionText = "selfview";
    // A local event the manager takes itself: its kind, the window its step acts on (0: none) and the
    // step (null: taken, nothing to do). Each file of such events holds a table of them.
    struct LocalRoute {
        int32_t kind;
        int window;
        void (*step)(MainUiManager&, int window, const MessageEnvelope&);
    };
    // The overlays, the login and entry dialogs, the prompts and panels; false when the kind is none of them.
    bool HandleLoginKind(const MessageEnvelope& envelope);
    struct LocalSteps;
    void DestroyPlain(int id);
    void OpenDialogKind(int id, const EnvelopeData& data);
    void CloseDialogWithCover(int id);
    void CleanUpPopups(bool value, bool clearAll, bool endEffectAndPicture);
    void OpenCommandWindow(int32_t code, EnvelopeData extra);
    void SendRetryCommand();
    // Teardown steps shared by the three roads.
    void ClearInterfaceQueue();
    void HaltHero(bool clearNoticeFlag);
    void RemoveHero();
    void PurgeFixedWindows();
    void RemoveStoryWindow();
    void LoadReturnDialog();
    void ResetZoomAndSheets();
    void ResetZoom();
    void ResetPopups();
    void ResetWorldFlags();
    void SwitchToLoginMusic();
    void ResetMenu();
    void ReleaseMapScene(bool unload, bool keepPending);
    void CloseSession();
    void DestroyOverlays(bool allStackEntriesAtOnce);
    void DestroyMapPanels();
    // Scene kind 0x8005: the map's windows and panels go, the event notice panel hides.
    void LeaveMap();
    void SweepGameWindows();
    // Image-ready notices (kind 0x0401): the name goes to the window that asked with the code.
    void NotifyImageReady(const MessageEnvelope& envelope);

    // ---- Gameplay and player action events (MainUiManagerGameplay.cpp)
    void ResolveOverlay(bool run);
    void ApplyScreenFit();
    void ApplyShortcutEntry(const KeyedTable& table);
    void StartShortcutRoutine(const KeyedTable& table);
    void ShowTargetById(const EnvelopeData& data);
    // Invoked by name: the deferred open of the NPC dialogue.
    void OpenNpcDialog();
    // Started by name when the story window goes: 5 s later a pending overlay step is run.
    engine::Coroutine OverlayCheckRoutine();
    // On entering the game: the mount requests of the player's profession (18 of them).
    void RequestProfessionMounts();
    // Invoked by name: the window container slides back to the centre.
    void SlideWindowContainerHome();
    // The conversation routing of local event 0x1904.
    void RouteConversation();
    // Window 44 closing: hides the NPC dialogue, or else the task list. 1: the dialogue was shown, 2: the
    // task list, 0: neither.
    int HideConversation();
    // The NPC function table: function code to case (0 the task list, 1 the task reward window).
    static const std::map<std::string, int, std::less<>>& NpcFunctionTable();
    // The screen-fit controller's pending request, taken once: true with the fit flag when one was
    // pending. Filled by the screen-fit controller; empty, nothing is ever pending.
    static inline CELLREALM_HOOK(TakeScreenFitRequest, std::function<bool(bool& fitEnabled)>);
    // Shows the rolling number of queue kind 0x0301 (the table of the value before and after); the
    // number roll's library fills it.
    static inline CELLREALM_HOOK(ShowNumberRoll, std::function<void(MainUiManager&, const std::shared_ptr<KeyedTable>&)>);
    static constexpr std::string_view TaskTrackerResource = "Interface/Windows/TaskTrackerWindowUi";
    static constexpr std::string_view GiftMarker = "{giftpack}";
    static constexpr std::string_view TaskMarker = "{task}";
    static constexpr std::string_view GiftCode = "gft";       // a task-list code
    static constexpr std::string_view TaskCode = "task";      // a task-list code
    static constexpr std::string_view RewardCode = "gain";    // the task reward window's code
    static constexpr std::string_view DialogueAttribute = "accept";
    static constexpr std::array<std::string_view, 3> DialogueAttributeParts{"deal", "hire", "duel"};
    static constexpr std::string_view OpenCommandA = "auto";
    static constexpr std::string_view OpenCommandB = "eventpanels";
    // The panel object of window 13 that its opener activates.
    static constexpr std::string_view ItemGridPanelName = "Content";

    // ---- Scene references (set with the scene; none until then)
    CELLREALM_HOOK(Frame, engine::Ref<WindowFrame>);
    CELLREALM_HOOK(FlowController, engine::Ref<StartupFlowBase>);
    CELLREALM_HOOK(HudRoot, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(HudObject, engine::Ref<engine::GameObject>);  // the heads-up display's root object
    CELLREALM_HOOK(ScreenFitObject, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(HudPopupsObject, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(SlideAnchor, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(ItemPopupAnchorX, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(NoticeAnchor, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(ItemPopupAnchorY, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(ItemInfoPopupObject, engine::Ref<engine::GameObject>);  // the interface's shared goods tip, handed to the windows that show it
    CELLREALM_HOOK(MinimapObject, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(TaskManagerObject, engine::Ref<engine::GameObject>);  // the task panel (TaskManager) on the HUD
    CELLREALM_HOOK(CloseButton, engine::Ref<WindowCloseButton>);
    CELLREALM_HOOK(LoadingIndicator, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(WaitingOverlay, engine::Ref<engine::GameObject>);  // takes every touch while shown; windows 2 and 10 hide it
    CELLREALM_HOOK(Spinner1, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(Spinner2, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(EventTextPanel, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(WindowRoot, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(UpperWindowRoot, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(LoginWindowRoot, engine::Ref<engine::GameObject>);
    // The start screen's scrolling backdrop: hidden while a map is shown, shown again on the way back
    // to the login.
    CELLREALM_HOOK(StartBackdrop, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(NoticeBarHolder, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(WindowContainer, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(SystemMenuRoot, engine::Ref<engine::Transform>);
    CELLREALM_HOOK(MainCamera, engine::Ref<engine::GameObject>);  // the map camera whose size the zoom preference sets
    CELLREALM_HOOK(DisplayOffsetsObject, engine::Ref<engine::GameObject>);  // asked to load the icon offsets while they are empty
    // The login screen's music and the map's: the dialog windows keep the first playing.
    CELLREALM_HOOK(LoginMusic, engine::Ref<engine::AudioSource>);
    CELLREALM_HOOK(MapMusic, engine::Ref<engine::AudioSource>);
    std::shared_ptr<engine::AudioClip> LoginMusicClip;  // the clip the login music plays, loaded on demand
    std::shared_ptr<engine::AudioClip> ClickClip;  // copied into GameGlobals at start
    std::shared_ptr<engine::AudioClip> MenuClip;
    CELLREALM_HOOK(Bridge, engine::Ref<engine::GameObject>);         // the platform bridge's object; found by name when unset
    CELLREALM_HOOK(OverlaySound, engine::Ref<engine::AudioSource>);  // accompanies window 55
    CELLREALM_HOOK(SecondaryHud, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(AuxPanel, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(NoticeAreaObject, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(TargetPanelObject, engine::Ref<engine::GameObject>);
    CELLREALM_HOOK(TargetSubPanel, engine::Ref<engine::GameObject>);  // lives under the target panel or the notice bar holder
    CELLREALM_HOOK(TargetActionPanelObject, engine::Ref<engine::GameObject>);  // the target action panel of the heads-up display
    CELLREALM_HOOK(NpcDialogObject, engine::Ref<engine::GameObject>);          // window 44, a permanent part of the display
    CELLREALM_HOOK(TaskListObject, engine::Ref<engine::GameObject>);           // the task list beside it
    CELLREALM_HOOK(EventTextLabel, engine::Ref<UILabel>);
    CELLREALM_HOOK(Tasks, engine::Ref<TaskManagerBase>);
    CELLREALM_HOOK(HudPopups, engine::Ref<HudPopupsBase>);
    CELLREALM_HOOK(OverlayPanel, engine::Ref<HudOverlayBase>);
    CELLREALM_HOOK(ShortcutBarRef, engine::Ref<ShortcutBarBase>);
    CELLREALM_HOOK(DelayedPopup, engine::Ref<DelayedPrefabPopupBase>);

    // ---- Lists and state
    std::vector<engine::Ref<engine::GameObject>> StackEntries;
    std::vector<engine::Vector3> StackEntryPositions;
    std::vector<int32_t> OpenOverlayIds;
    // The interface queue, created with the component and never replaced; also its own lock. Shared so
    // that producers on other threads never outlive it.
    const std::shared_ptr<EnvelopeQueue> Queue = std::make_shared<EnvelopeQueue>();
    std::shared_ptr<std::map<int32_t, int32_t>> MarkerTable = std::make_shared<std::map<int32_t, int32_t>>();
    int32_t CurrentWindowId = 0;
    bool CloseBeforeLoad = true;
    int32_t CurrentOverlayId = 0;
    bool ChatOpensPrivate = false;
    bool ChatOpensWithText = false;
    bool ReloginPending = false;
    bool LoginBaseShowPending = false;
    bool ResumeTaskPending = false;
    int32_t OffsetValue = -50;
    int32_t BannerTeardownMode = 0;
    int32_t CurrentDialogId = 0;
    float EntryWaitTimer = 0;
    float PulseTimer = 0;
    int32_t LoginWindowMode = 0;
    int32_t ServerStateValue = 0;
    int64_t LastServerTime = 0;
    bool LocationNoticePending = false;
    int32_t FeatureDataReady = 0;
    // The open mode window 62 was given (its location step); while it is 0 other requests wait.
    int32_t LocationOpenMode = -1;
    // An account re-check is running (a second request waits for its answer).
    bool RecheckBusy = false;

    // Coroutines started by name.
    engine::Coroutine EntryCommandRoutine();
    engine::Coroutine RetryCommandRoutine();
    engine::Coroutine FeatureDataDownload();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    // The interface queue: each kind's routes of the window families and the manager's own step, in step
    // order. Kinds nothing takes are logged and dropped.
    virtual void HandleQueuedMessage(const MessageEnvelope& envelope);
    // The local events: the window requests and their partners, then the manager's own tables. Kinds
    // nothing takes do nothing.
    virtual void HandleLocalMessage(const MessageEnvelope& envelope);

private:

    void ApplyScaleAndZoom();
    // The manager's own step of a queue kind (queue_routes::OwnStep among the families' routes): not
    // one of its kinds, done, or stopped (what follows it does not run).
    enum class OwnResult : uint8_t { NotMine, Done, Stop };
    OwnResult HandleOwnKind(const MessageEnvelope& envelope);
    // Its steps, by kind (HandleOwnKind's table).
    OwnResult OwnConnected(const MessageEnvelope& envelope);
    OwnResult OwnLoginAnswer(const MessageEnvelope& envelope);
    OwnResult OwnRoleList(const MessageEnvelope& envelope);
    OwnResult OwnEnterAnswer(const MessageEnvelope& envelope);
    OwnResult OwnServerTime(const MessageEnvelope& envelope);
    OwnResult OwnServerState(const MessageEnvelope& envelope);
    OwnResult OwnAvatarItems(const MessageEnvelope& envelope);
    OwnResult OwnHeroName(const MessageEnvelope& envelope);
    OwnResult OwnActivityData(const MessageEnvelope& envelope);
    OwnResult OwnMarker(const MessageEnvelope& envelope);
    OwnResult OwnPlayerRequest(const MessageEnvelope& envelope);
    OwnResult OwnPlayerAnswer(const MessageEnvelope& envelope);
    OwnResult OwnStorageAnswer(const MessageEnvelope& envelope);
    OwnResult OwnLocationOrPay(const MessageEnvelope& envelope);
    OwnResult OwnEventText(const MessageEnvelope& envelope);
    OwnResult OwnSentBack(const MessageEnvelope& envelope);
    OwnResult OwnPopupLine(const MessageEnvelope& envelope);
    OwnResult OwnSkillEvent(const MessageEnvelope& envelope);
    OwnResult OwnNothing(const MessageEnvelope& envelope);
    OwnResult OwnTimedEvents(const MessageEnvelope& envelope);
    OwnResult OwnTimedEvent(const MessageEnvelope& envelope);
    OwnResult OwnServerCommand(const MessageEnvelope& envelope);
    OwnResult OwnTaskData(const MessageEnvelope& envelope);
    OwnResult OwnNoticeBar(const MessageEnvelope& envelope);
    OwnResult OwnNumberRoll(const MessageEnvelope& envelope);
    OwnResult OwnNameplate(const MessageEnvelope& envelope);
    // The manager's second own step of a kind (queue_routes::LateOwnStep); false when the kind has none.
    bool HandleOwnLateKind(const MessageEnvelope& envelope);
    static bool PayloadFits(const MessageEnvelope& envelope, queue_routes::Payload payload);
    void RunRoute(const queue_routes::Route& route, const MessageEnvelope& envelope);
    // Queue kind 0x0A01: opens the avatar item window, or refreshes it when it is shown.
    void OpenAvatarItemWindow();
    // Queue kinds 0x0801 and 0x0B01: a goods list opens the cost action window in the list's mode (or
    // hands it the list when it is shown in that mode), or the bag to sell to another character.
    void OpenCostActionWindow(const MessageEnvelope& envelope);
    // The player record's text that the avatar item window shows (empty when unset).
    static std::string AvatarRecordText();
    void UpdateFramePulse();
    void ResumeTrackedTask();
    void UpdateEntryWait();
    bool RunWindowRequest(const window_table::Request& row, const MessageEnvelope& envelope);
    bool HandleWindowRequest(const MessageEnvelope& envelope);
    bool HandleCloseKind(int32_t kind);
    // The local events of play; false when the kind is none of them.
    bool HandleGameplayKind(const MessageEnvelope& envelope);
    struct GameplaySteps;
    void CreateTaskTracker();
    void ShowNoticeText(std::string_view text);
    bool GuardA();
    bool GuardB();
    engine::Coroutine LoadWindowRoutine(std::string address, WindowLoadedCallback callback, EnvelopeData extra, int windowId,
                                        int32_t requestedId);
    engine::Transform* ParentOf(WindowParent parent) const;
    // The standard opener: guard, instantiate, place, mode, component, notice. Null when it did not open.
    engine::GameObject* OpenStandard(int id, const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra);
    engine::GameObject* Instantiate(int id, const std::shared_ptr<engine::Asset>& asset);
    void FailOpening(int id, std::string_view reason);
    void OpenOverlay(int id, const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra);
    void OpenToast(const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra);
    void OpenDialog(int id, const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra);
    void OpenFeatureWindowWhenReady(const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra);
    engine::Coroutine FeatureWindowRoutine(std::shared_ptr<engine::Asset> asset);
    engine::Coroutine RoleSelectOpenRoutine(std::shared_ptr<engine::Asset> asset);
    void ReplaceDialogs(int except);
    // A dialog asked for replaces the login dialogs still on their way: closes held for their landing.
    void ReplaceLandingDialogs(int except);
    bool OtherDialogShownOrLanding(int except) const;
    void KeepLoginMusic();
    void ScheduleStartStep();
    void SendOpenNotice(int id);
    void ClearSlot(int id);
    engine::Component* MainComponent(int id, engine::GameObject& window) const;

    std::array<engine::Ref<engine::GameObject>, window_ids::SlotCount> windows_;
    std::map<int, engine::Ref<engine::GameObject>> companions_;
    std::array<bool, window_ids::SlotCount> flags_{};
    // Window bundles on their way, by id, and the dialogs closed before theirs landed (dropped on landing).
    std::array<uint16_t, window_ids::SlotCount> landing_{};
    std::array<bool, window_ids::SlotCount> closedBeforeLanding_{};
    std::array<engine::Ref<engine::Component>, window_ids::SlotCount> kept_;
    // Countdown limits asked for, and the newest one whose banner has opened: a panel that runs out
    // while a newer limit is loading leaves that one to open.
    int bannerRequests_ = 0;
    int bannerOpened_ = 0;
};
