#pragma once
// The task side panel of the HUD: the player's task table and the tracked task, the handler of every
// clickable link of the game's rich text, the state of the current NPC talk, the expansion of item and
// icon tags, and the panel's per-frame work (following the tracked task, the countdown, the target
// ring, automatic pickup and touches on the map). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "protocol/records/RecordTable.h"
#include "tasks/TaskData.h"
#include "tasks/TaskShared.h"
#include "ui/HudSeams.h"

class ActorObject;
class DisplayPixesObject;
class InterCharacter;
class InterGoodsTemplate;
class InterStatRecord;
class MainUiManager;
class PlayerActor;
class UILabel;
class UIPanel;
class UISlider;
namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// What the task panel asks of windows and components that live elsewhere; empty hooks do nothing (and
// answer false / 0). The target marker, the HUD bar, the shortcut bar and the item tip fill them.
struct TaskSeams {
    static constexpr const char* HookOwner = "TaskSeams";
    CELLREALM_HOOK(TargetMarkerShown, std::function<bool()>);
    CELLREALM_HOOK(HideTargetMarker, std::function<void()>);
    CELLREALM_HOOK(SelectTargetFromWorldState, std::function<void()>);
    CELLREALM_HOOK(HudBarState, std::function<int32_t()>);
    CELLREALM_HOOK(CastAtPointActive, std::function<bool()>);
    CELLREALM_HOOK(CastCurrentSkillAt, std::function<void(int32_t x, int32_t y)>);
    // The item information popup: ignore the releasing touch, then show the item of that name.
    CELLREALM_HOOK(ShowItemTip, std::function<void(const std::string& itemName)>);
    // Whether one of the interface manager's four managed windows exists (step 7 of a task message).
    CELLREALM_HOOK(ManagedWindowOpen, std::function<bool()>);
};

class TaskManager : public TaskManagerBase {
public:
    static constexpr const char* HookOwner = "TaskManager";
    // ---- Local events posted
    static constexpr int32_t TalkOpenKind = 0x1904;
    static constexpr int32_t TalkCloseKind = 0x1905;
    static constexpr int32_t PlainEventKind = 0x3600;
    static constexpr int32_t PanelEventKind = 0x3500;
    static constexpr int32_t RewardEventKind = 0x3510;
    static constexpr int32_t CloseWindowKind = 0x0C01;
    static constexpr int32_t OpenBagKind = 0x1700;
    static constexpr int32_t RechargeKind = 0x1041;
    static constexpr int32_t OpenWindowKind = 0x0700;
    static constexpr int32_t GoodsWindowKind = 0x0400;
    static constexpr int32_t ActivityKind = 0x1101;
    static constexpr int32_t WindowEventKind = 0x1702;
    static constexpr int32_t NpcSelectKind = 0x0F00;
    static constexpr int32_t TaskListKind = 0x1900;
    // The window id whose presence makes S10 close the current window first.
    static constexpr int32_t OpenWindowCloserId = 7;

    // ---- Special task ids
    static constexpr int32_t MainTaskId = 150;
    static constexpr int32_t GuideTaskId = 151;

    // ---- Names reached by message (delayed calls, tween completions, click targets)
    static constexpr std::string_view ClearTalkHoldName = "ClearTalkHold";
    static constexpr std::string_view RestartAutoTaskName = "RestartAutoTask";
    static constexpr std::string_view LinkStepName = "FollowTrackedTask";
    static constexpr std::string_view SelectLinkTargetName = "SelectLinkTarget";
    static constexpr std::string_view SendTravelRequestName = "SendTravelRequest";
    static constexpr std::string_view ContinueAutoTaskName = "ContinueAutoTask";
    static constexpr std::string_view AutoTaskRoutineName = "AutoTaskRoutine";
    static constexpr std::string_view PostTalkOpenName = "PostTalkOpen";
    static constexpr std::string_view ClearPickupWaitName = "ClearPickupWait";
    static constexpr std::string_view PickUpHereName = "PickUpHere";
    static constexpr std::string_view NoticeArrivedName = "NoticeArrived";
    static constexpr std::string_view NoticeFlyName = "NoticeFly";
    static constexpr std::string_view NoticeLandedName = "NoticeLanded";
    static constexpr std::string_view NoticeDoneName = "NoticeDone";
    // The hint panel's state operation (its LinkHintPanel component).
    static constexpr std::string_view HintStateMessage = "SetState";
    static constexpr float HoldSeconds = 6.0f;
    // An actor under a touch: the box its body frame covers.
    static constexpr float ActorHitWidth = 48;
    static constexpr float ActorHitHeight = 90;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    static inline TaskSeams Seams;

    // ---- Shared fields (tasks/TaskShared.h says what each holds)
    static inline auto& AwaitingFirstAction = TaskShared.AwaitingFirstAction;
    static inline auto& FollowRequested = TaskShared.FollowRequested;
    static inline auto& WalkMarkerShown = TaskShared.WalkMarkerShown;
    static inline auto& TouchBlocked = TaskShared.TouchBlocked;
    static inline auto& PickupActive = TaskShared.PickupActive;
    static inline auto& LinkPending = TaskShared.LinkPending;
    static inline auto& ModelRefreshFlag = TaskShared.ModelRefreshFlag;
    static inline auto& PickupSwitches = TaskShared.PickupSwitches;
    // The task panel's shared fields (these, the skill labels, the tracker's choice, the screen fit's
    // and the function bar's states) back to their values at load: the client scene's teardown calls it.
    // The seams stay: the next scene fills them again.
    static void ResetShared();

    // ---- Task table and tracker
    RecordTable<int32_t, std::shared_ptr<TaskData>> tasks;  // insertion order
    bool tasksReleased = false;                              // Release dropped the table
    int32_t taskCount = 0;
    std::string trackedLink;
    std::string shownText;
    engine::Ref<UILabel> trackLabel;
    engine::Ref<UILabel> countLabel;
    engine::Ref<UILabel> linkLabel;  // the tracked task's link text (rich text)
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> arrow;
    bool folded = false;
    int32_t guideTaskState = 0;
    engine::Ref<engine::GameObject> blockingPanel;
    engine::Ref<engine::GameObject> secondPanel;
    engine::Ref<engine::GameObject> dialogWindow;  // the talk window; while active, tasks ask no follow
    CELLREALM_HOOK(uiManager, engine::Ref<MainUiManager>);

    // ---- Links
    std::string travelMap;
    int32_t travelX = 0;
    int32_t travelY = 0;
    int32_t travelMode = 0;
    engine::Ref<engine::GameObject> travelPanel;
    bool itemLinkPending = false;
    std::string itemLinkText;
    bool nameLinkPending = false;
    std::string nameLinkText;
    bool optionMarked = false;
    bool TradingLinkFollowed() const override { return optionMarked; }

    // ---- Talk
    int32_t talkId = 0;
    // The talk's title, text and action are the base's TalkCode, DialogueText and TalkAttribute.
    std::string talkKind;
    std::string talkShownKind;
    std::string talkHeading;
    std::string talkExtra;
    std::string talkTagValue;
    std::vector<std::string> talkOptions;
    std::vector<std::string> talkValues;
    bool talkDelayOpen = false;
    int32_t talkArgA = 0;
    int32_t talkArgB = 0;

    // ---- Panel step and touches
    float followTimer = 0;
    engine::Ref<engine::GameObject> countdownBar;
    engine::Ref<engine::GameObject> countdownAnchor;
    engine::Ref<UISlider> countdownSlider;
    engine::Ref<UILabel> countdownLabel;
    bool countdownRunning = false;
    float countdownElapsed = 0;
    float countdownDuration = 5;
    int32_t panelMode = -1;
    bool followSuspended = false;
    engine::Ref<engine::GameObject> targetRing;
    bool touchHandled = false;
    std::vector<std::shared_ptr<InterCharacter>> pickerCandidates;
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::shared_ptr<InterCharacter>>> pickerRowRecords;
    int32_t groundItemCount = 0;
    int32_t pickupItemId = 0;
    engine::Ref<engine::GameObject> walkMarker;
    engine::Ref<engine::GameObject> walkMarkerParking;
    engine::Ref<engine::Camera> interfaceCamera;
    engine::Ref<engine::GameObject> hudBar;
    engine::Ref<engine::GameObject> autoTaskButton;
    engine::Ref<engine::GameObject> autoTaskMark;
    engine::Ref<engine::GameObject> picker;       // moved to the touch point
    engine::Ref<engine::GameObject> pickerRows;   // parent of the rows
    int32_t rememberedBarState = 0;

    // ---- Hints, notices, cues
    engine::Ref<engine::GameObject> hintPanel;
    engine::Ref<engine::GameObject> hintParent;
    engine::Ref<UIPanel> gaugePanel;
    engine::Ref<UILabel> noticeLabel;
    engine::Ref<engine::GameObject> noticeGlow;
    engine::Ref<engine::GameObject> noticeFlyer;
    engine::Ref<engine::GameObject> noticeBadge;
    engine::Ref<engine::AudioSource> cuePlayer;
    bool gaugeScrolling = false;
    float gaugeTarget = 0;

    // ---- Task table and tracker
    void UpdateTask(const std::string& link, const std::string& text, int32_t id, int32_t state, int32_t value1,
                    int32_t value2, int32_t value3, int32_t value4);
    // Queue kind 0x8201: the task record of the message, its text cut before the cut marker.
    void ApplyTaskRecord(const EnvelopePtr& envelope);
    void ClearCurrentTask() override;
    void ResyncTrackedLink();
    void HidePanel();
    void ShowPanel();
    void TogglePanel();
    void Release();
    void FillLinkPlaceholders(TaskData& task) const;
    static std::string DeriveTextFromLink(const std::string& link);
    // The words of rich text, its tags left out.
    static std::string VisibleText(const std::string& markup);

    // ---- Links
    void HandleLink(const std::string& link, const std::string& text, bool keepHold, int32_t unused);
    void OpenLink(const std::string& link);
    // Links clicked in lines other players wrote: only the forms chat makes itself pass (an item or a
    // name hand-over, a walk to a place), each under its own kind; anything else is dropped.
    static bool IsChatLink(const std::string& link);
    void HandleChatLink(const std::string& link);
    void FollowTrackedTask() override;
    void SelectLinkTarget();
    void OpenFixedLink();
    void ConfirmTravel();
    void CancelTravel();
    void SendTravelRequest();
    static bool HasOptionMark(const std::string& text);
    // The link parts after the prefix mark, split on '_'.
    static std::vector<std::string> SplitLink(const std::string& link);
    // The link of the first drawn link part of the tracked task; empty when there is none.
    std::string FirstTrackedLink() const;
    std::vector<std::string> TrackedLinks() const;

    // ---- Panel step and touches
    void Init();
    void SetPanelMode(float seconds, int32_t mode);
    void Collapse();
    void ContinueAutoTask();
    void RestartAutoTask();
    engine::Coroutine AutoTaskRoutine();
    void MoveOrSelect(bool walk, float x, float y, int32_t entityId);
    void SetEntityHighlight(bool on, DisplayPixesObject* entity);
    void GoToItem(const InterCharacter& record);
    bool AutoPickupStep(bool ignoreSwitches);
    void ClearPickupWait();
    void PickUpHere();
    void OpenEntityPicker(float x, float y, float z);
    void ClearEntries(bool unload);
    void PickNpcRow(engine::Ref<engine::GameObject> row);
    void PickRow(engine::Ref<engine::GameObject> row);
    void PostTaskListEvent();
    // One touch at a map point (interface units, y down from the top): the touch step of the frame.
    void HandleMapTouch(float x, float y);
    // The entity picker's grid position of candidate index of count.
    static engine::Vector3 PickerCellPosition(int32_t index, int32_t count);

    // ---- Talk
    void ApplyTalkText(const std::string& title, const std::string& text, uint32_t id);
    // Queue kind 0x8300: the talk table of the message.
    void ApplyTalkMessage(const EnvelopePtr& envelope);
    void PrepareTalk(const std::string& title, const std::string& text);
    void ShowTalkDialog(const std::string& text, int32_t a, int32_t b);
    void PostTalkOpen();
    void CollectTalkOptions(const std::string& part);
    void SendTalkAction();
    void ClearTalkHold();

    // ---- Tags and icons
    std::string ExpandTextTagsShort(const std::string& text);
    std::string ExpandTextTags(const std::string& text);
    std::string ExpandTalkIcons(const std::string& text);
    static std::string NameColourText(int32_t colour);
    static std::string TemplateItemLink(const InterGoodsTemplate& goods, int32_t linkId);
    static std::string PlayerItemLink(const InterStatRecord& record, const InterGoodsTemplate& goods, int32_t linkId);

    // ---- Hints, notices, cues
    void ShowHintPrefab(int32_t state);
    void PutHintAside() override;
    void ShowTip(const std::string& itemName);
    void ShowCounterNotice(int32_t amount);
    // Queue kind 0x0900: the counter value and the amount just added.
    void ApplyCounter(const EnvelopePtr& envelope);
    static float GaugeTarget(int32_t counterValue);
    void NoticeArrived();
    void NoticeFly();
    void NoticeLanded();
    void NoticeDone();
    void PlayCueSound(const std::string& name, float x, float y, float z);
    void ReopenLinkSource();
    void PostPanelEvent();
    void StepGaugeScroll();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowTask(const TaskData& task);
    void ShowFirstTask();
    void SetTrackLabels(const std::string& link, const std::string& text);
    void SpawnHintEffect(std::string_view path);
    void FollowCheck(int32_t id);
    void ArmTalkHold();
    void Post(int32_t kind, EnvelopeData data = {}, int32_t param = -1);
    void FoldTo(float x);
    void MovePanelTo(float x);
    void SetArrowTurned(bool turned);
    void ActOnEntity(DisplayPixesObject* entity, const InterCharacter& record, float x, float y);
    void WalkNextTo(const InterCharacter& record);
    bool StepTouches();
    std::shared_ptr<InterCharacter> RowRecord(const engine::Ref<engine::GameObject>& row) const;
    void StepCountdown();
    void StepFollow();
    void StepHud();
};
