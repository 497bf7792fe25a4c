// The task table and the tracked task: task messages, the panel's fold, the reset.
#include "tasks/TaskManager.h"
#include "tasks/PlayerContext.h"
#include "tasks/TaskTrackerWindow.h"
#include "tasks/ScreenFitController.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/FunctionMenuBar.h"
#include "scene/WorldLookup.h"
#include "tasks/TaskMarkup.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStateEntry.h"
#include "scene/DisplayPixesObject.h"
#include "scene/PlayerActor.h"
#include "tasks/TaskTexts.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"

namespace T = task_texts;
using task_markup::Contains;
using task_markup::ReplaceAll;

namespace {



// An empty reference counts as not active, so a panel that was never bound does not block anything
// that tests it here.
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

// Assigning an empty initializer puts every member of the shared block back to its default at
// once, so a member added later is covered too.
void TaskManager::ResetShared() { TaskShared = {}; }

// The base class adds its own entries first. Names given as constants, such as RestartAutoTaskName
// and SelectLinkTargetName, are also what UpdateTask hands to Invoke and CancelInvoke, so both
// uses must keep sharing one constant.
void TaskManager::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ApplyTaskRecord", &TaskManager::ApplyTaskRecord);
    table.Add("ApplyTalkMessage", &TaskManager::ApplyTalkMessage);
    table.Add("ApplyCounter", &TaskManager::ApplyCounter);
    table.Add("ClearCurrentTask", &TaskManager::ClearCurrentTask);
    table.Add("ResyncTrackedLink", &TaskManager::ResyncTrackedLink);
    table.Add("HidePanel", &TaskManager::HidePanel);
    table.Add("ShowPanel", &TaskManager::ShowPanel);
    table.Add("TogglePanel", &TaskManager::TogglePanel);
    table.Add("Release", &TaskManager::Release);
    table.Add("OpenLink", &TaskManager::OpenLink);
    table.Add("HandleChatLink", &TaskManager::HandleChatLink);
    table.Add(LinkStepName, &TaskManager::FollowTrackedTask);
    table.Add(SelectLinkTargetName, &TaskManager::SelectLinkTarget);
    table.Add("OpenFixedLink", &TaskManager::OpenFixedLink);
    table.Add("ConfirmTravel", &TaskManager::ConfirmTravel);
    table.Add("CancelTravel", &TaskManager::CancelTravel);
    table.Add(SendTravelRequestName, &TaskManager::SendTravelRequest);
    table.Add("Collapse", &TaskManager::Collapse);
    table.Add(ContinueAutoTaskName, &TaskManager::ContinueAutoTask);
    table.Add(RestartAutoTaskName, &TaskManager::RestartAutoTask);
    table.Add(AutoTaskRoutineName, &TaskManager::AutoTaskRoutine);
    table.Add(ClearPickupWaitName, &TaskManager::ClearPickupWait);
    table.Add(PickUpHereName, &TaskManager::PickUpHere);
    table.Add("PickNpcRow", &TaskManager::PickNpcRow);
    table.Add("PickRow", &TaskManager::PickRow);
    table.Add("PostTaskListEvent", &TaskManager::PostTaskListEvent);
    table.Add(PostTalkOpenName, &TaskManager::PostTalkOpen);
    table.Add("SendTalkAction", &TaskManager::SendTalkAction);
    table.Add(ClearTalkHoldName, &TaskManager::ClearTalkHold);
    table.Add("ShowTip", &TaskManager::ShowTip);
    table.Add(NoticeArrivedName, &TaskManager::NoticeArrived);
    table.Add(NoticeFlyName, &TaskManager::NoticeFly);
    table.Add(NoticeLandedName, &TaskManager::NoticeLanded);
    table.Add(NoticeDoneName, &TaskManager::NoticeDone);
    table.Add("ReopenLinkSource", &TaskManager::ReopenLinkSource);
    table.Add("PostPanelEvent", &TaskManager::PostPanelEvent);
}

// The data is moved into a shared envelope, so the caller's argument is spent once this returns.
void TaskManager::Post(int32_t kind, EnvelopeData data, int32_t param) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, std::move(data), param));
}

// ---------------------------------------------------------------- showing tasks

std::string TaskManager::VisibleText(const std::string& markup) {
    // Copies only the characters outside angle brackets: "<a>Go</a> now" becomes "Go now". The
    // flag is set before the append test and cleared after it, which is why both brackets of a tag
    // are dropped. A '<' that is never closed drops the rest of the string, while a lone '>'
    // outside a tag is kept.
    std::string out;
    bool inTag = false;
    for (char c : markup) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

void TaskManager::SetTrackLabels(const std::string& link, const std::string& text) {
    // Until the label draws rich text it shows the link's words; the link itself is kept.
    if (linkLabel) linkLabel->SetText(VisibleText(link));
    // Stored with its markup, whatever the label shows, because the stripped words no longer hold
    // the link.
    trackedLink = link;
    if (trackLabel) trackLabel->SetText(text);
    // Kept even when there is no label. ResyncTrackedLink and UpdateTask find the tracked task by
    // comparing this with each task's Text, so it must change together with the label.
    shownText = text;
}

void TaskManager::ShowTask(const TaskData& task) { SetTrackLabels(task.Link, task.Text); }

void TaskManager::ShowFirstTask() {
    // begin() may not be dereferenced on an empty table. "First" means first in the table's own
    // iteration order, not the oldest or newest message.
    if (tasks.Empty()) return;
    ShowTask(*tasks.begin()->second);
}

// Works on the task's own copy of the link, so the raw link of the message keeps its placeholders
// and UpdateTask can still test for them afterwards.
void TaskManager::FillLinkPlaceholders(TaskData& task) const {
    if (task.Link.empty()) return;
    ReplaceAll(task.Link, T::IdPlaceholder, std::to_string(task.Id));
    const int32_t values[4] = {task.Value1, task.Value2, task.Value3, task.Value4};
    for (size_t i = 0; i < 4; ++i) ReplaceAll(task.Link, T::ValuePlaceholders[i], std::to_string(values[i]));
    std::string name;
    if (auto session = GameGlobals::Session.Get())
        if (auto player = session->GetPlayer()) name = player->Name.Get();
    // Without a session or a player the name is empty and the placeholder simply disappears.
    // Because the name goes in last, placeholder text inside a name is not expanded in turn.
    ReplaceAll(task.Link, T::NamePlaceholder, name);
}

// Takes the words between the first useful pair of marks after the marker, or returns an empty
// string when a piece is missing. If the marks were [ and ], the rest "M[][Slay 3]" has open at 1
// and at at 2, where a closing mark follows directly. The search moves on to open 3 and at 4,
// finds close at 10 and returns "Slay 3".
std::string TaskManager::DeriveTextFromLink(const std::string& link) {
    const size_t marker = link.find(T::DerivedTextMarker);
    if (marker == std::string::npos) return {};
    std::string rest = link.substr(marker);
    // Must come before any position is measured, since removing characters shifts everything
    // behind them.
    ReplaceAll(rest, T::CutMarker, "");
    size_t open = rest.find(T::DerivedOpenMark);
    if (open == std::string::npos) return {};
    size_t at = open + T::DerivedOpenMark.size();
    // Only one empty pair is skipped; a second one straight after it gives an empty text. The
    // offset is at most the length of rest, because the mark was just found, so compare cannot
    // throw.
    if (rest.compare(at, T::DerivedCloseMark.size(), T::DerivedCloseMark) == 0) {
        open = rest.find(T::DerivedOpenMark, at);
        if (open == std::string::npos) return {};
        at = open + T::DerivedOpenMark.size();
    }
    const size_t close = rest.find(T::DerivedCloseMark, at);
    if (close == std::string::npos) return {};
    std::string text = rest.substr(at, close - at);
    // The link still holds raw placeholders here, as the caller has not filled them, so they are
    // cut out and the derived text carries no values.
    for (std::string_view placeholder : T::ValuePlaceholders) ReplaceAll(text, placeholder, "");
    ReplaceAll(text, T::DerivedStrayToken, "");
    return text;
}

void TaskManager::SpawnHintEffect(std::string_view path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return;
    engine::Ref<engine::GameObject> effect = engine::Object::Instantiate(prefab);
    engine::GameObject* root = uiManager ? uiManager->WindowRoot.get() : nullptr;
    if (!effect || !root) return;
    // Parenting comes before the position and scale, which are local and therefore meant in the
    // window root's space.
    effect->transform()->SetParent(root->transform(), false);
    effect->transform()->SetLocalPosition({-60, -160, -200});
    effect->transform()->SetLocalScale({450, 78, 1});
    // Set only once the effect has been placed; each early return leaves the flag as it was.
    WorldState::HintEffectShown = true;
}

// Only ever raises FollowRequested. When the id is excluded or a panel is open, a request raised
// earlier stays in place.
void TaskManager::FollowCheck(int32_t id) {
    if (id == 444 || id == 446) return;
    if (Active(blockingPanel) || Active(dialogWindow)) return;
    FollowRequested = true;
}

// ---------------------------------------------------------------- task messages

void TaskManager::ApplyTaskRecord(const EnvelopePtr& envelope) {
    if (!envelope) return;
    // A payload of another record type ends as an empty pointer, so the message is logged and
    // dropped without touching the table.
    auto entry = envelope->Data.AsValue().AsRecordOf<InterStateEntry>();
    if (!entry) {
        engine::Debug::LogWarning("task message without its record");
        return;
    }
    std::string text = entry->TextA.Get();
    // Keeps what stands before the marker. If the marker comes first the text ends up empty, and
    // UpdateTask then derives one from the link.
    if (const size_t cut = text.find(T::CutMarker); cut != std::string::npos) text.resize(cut);
    // TextB carries the link and TextA the message text. ShortA is the state, ShortB to ShortD are
    // the first three values, and ValueB is the fourth.
    UpdateTask(entry->TextB.Get(), text, entry->Id.Get(), entry->ShortA.Get(), entry->ShortB.Get(), entry->ShortC.Get(),
               entry->ShortD.Get(), entry->ValueB.Get());
}

// An empty link means "remove this id"; any other link inserts or updates. While
// AwaitingFirstAction is set the table still fills, but removals, hints and automatic following
// are held back. Every path ends by refreshing the count and the fold.
void TaskManager::UpdateTask(const std::string& link, const std::string& messageText, int32_t id, int32_t state,
                             int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
    const bool hasKeepToken = Contains(link, T::KeepToken);
    // True only for the main task when its link has no keep token. It is false for every other id,
    // so !lacksKeep(...) also holds for all ordinary tasks, not just for a main task with the
    // token.
    auto lacksKeep = [](const TaskData& t) { return t.Id == MainTaskId && !Contains(t.Link, T::KeepToken); };
    std::string text = messageText;

    if (link.empty()) {
        // 1. Removal; nothing is removed during the quiet start.
        if (!AwaitingFirstAction && tasks.Contains(id)) {
            // guideTaskState still holds the state of the previous guide message here, so this
            // needs state 3 followed by a removal carrying state 1.
            if (id == GuideTaskId && state == 1 && guideTaskState == 3) SpawnHintEffect(T::HintEffectPathLarge);
            tasks.Remove(id);
            --taskCount;
            // The label is chosen anew after every removal, even if the removed task was not the
            // tracked one: a main task without the keep token goes first, then the first entry.
            if (tasks.Empty()) {
                if (trackLabel) trackLabel->SetText("");
                shownText.clear();
            } else if (auto* main = tasks.Find(MainTaskId); main && *main && !Contains((*main)->Link, T::KeepToken)) {
                ShowTask(**main);
            } else {
                ShowFirstTask();
            }
        }
    } else {
        // 2. Guide reactions.
        if (!AwaitingFirstAction) {
            if (id == GuideTaskId && state == 3) {
                if (!Active(blockingPanel) && !Active(dialogWindow) && WorldState::AutoPlayMode != 1) {
                    if (MainUiManager::PrivilegeSeconds > 0) {
                        // Cancelling first leaves one pending restart when several such messages
                        // arrive within the second.
                        CancelInvoke(RestartAutoTaskName);
                        Invoke(RestartAutoTaskName, 1.0f);
                    } else {
                        FollowRequested = true;
                    }
                }
            } else if (id == GuideTaskId && state == 2 && guideTaskState == 1) {
                SpawnHintEffect(T::HintEffectPath);
            } else if (id == 500 && state == 2) {
                SpawnHintEffect(T::HintEffectPath);
            }
        }
        // 3. A text from the link when the message has none.
        if (text.empty()) text = DeriveTextFromLink(link);

        // Holds the link with its placeholders filled. On an update it stays empty unless the task
        // is put on the label.
        std::string followLink;
        auto currentLabel = [this] { return trackLabel ? trackLabel->text() : shownText; };
        if (!tasks.Contains(id)) {
            // 4. Insert.
            ++taskCount;
            auto task = std::make_shared<TaskData>();
            task->Set(link, text, id, state, value1, value2, value3, value4);
            FillLinkPlaceholders(*task);
            tasks.Set(id, task);
            followLink = task->Link;
            if (id == MainTaskId && hasKeepToken) ShowFirstTask();
            // The first task in the table takes the label, and so does a main task without the
            // keep token, whatever was shown before.
            if (taskCount == 1 || lacksKeep(*task)) ShowTask(*task);
            if (!AwaitingFirstAction) {
                const std::string shown = currentLabel();
                // Finds the task now on the label by its text; the first match decides. A main
                // task without the keep token keeps the label, any other gives way to the new one.
                // With side task 12 shown, inserting 15 switches to 15.
                for (const auto& [key, other] : tasks) {
                    if (!other || other->Text != shown) continue;
                    if (!lacksKeep(*other)) ShowTask(*task);
                    break;
                }
            }
        } else {
            // 5. Update.
            std::shared_ptr<TaskData> task = tasks.Get(id);
            if (!task) task = std::make_shared<TaskData>();
            task->Set(link, text, id, state, value1, value2, value3, value4);
            FillLinkPlaceholders(*task);
            tasks.Set(id, task);
            if (id == MainTaskId && hasKeepToken) ShowFirstTask();
            if (lacksKeep(*task)) {
                followLink = task->Link;
                ShowTask(*task);
            }
            // The same give-way rule as on insert, but it also runs while AwaitingFirstAction is
            // set. Task 404 never takes the label this way.
            if (id != 404) {
                const std::string shown = currentLabel();
                for (const auto& [key, other] : tasks) {
                    if (!other || other->Text != shown) continue;
                    if (!lacksKeep(*other)) {
                        followLink = task->Link;
                        ShowTask(*task);
                    }
                    break;
                }
            }
        }

        // 6, 7. Automatic reactions.
        if (!AwaitingFirstAction) {
            // Tests the raw message link, because in the stored link this placeholder has already
            // been replaced by a number.
            const bool counted = Contains(link, T::ValuePlaceholders[0]);
            if (id == 151 || id == 322 || id == 403 || id == 404 || id == 500) {
                // nothing more
            } else if (id == 400) {
                if (counted) {
                    PlayerActor* hero = Hero();
                    std::shared_ptr<InterMapInfo> map;
                    if (auto session = GameGlobals::Session.Get()) map = session->MapInfo.Get();
                    // A missing map counts as not being near a zone, so the hold is still armed; a
                    // missing hero prevents it.
                    if (WorldState::AutoPlayMode != 1 && hero && !(map && map->IsNearAnyZone(hero->CellX, hero->CellY))) {
                        ArmTalkHold();
                    }
                } else {
                    WorldState::TalkActive = false;
                    // Raised directly, not through FollowCheck, so an open panel does not stop it.
                    FollowRequested = true;
                }
            } else if (talkKind != T::SecondTalkKey && WorldState::AutoTaskPending && WorldState::AutoPlayMode != 1) {
                // With a counted link, 0 of 5 asks to follow the task, and 3 of 5 marks it seen in
                // play mode 2 or chooses a new target during a link walk. 5 of 5 falls to the else
                // branch, as does a link without a count.
                if (counted && value1 != value2) {
                    if (value1 == 0) {
                        FollowCheck(id);
                    } else if (WorldState::AutoPlayMode == 2) {
                        WorldState::AutoPlayTaskSeen = true;
                    } else if (WorldState::LinkWalkActive && !(Seams.ManagedWindowOpen && Seams.ManagedWindowOpen())) {
                        // Still counting while walking the link: the next target it names is chosen.
                        CancelInvoke(SelectLinkTargetName);
                        // Each further update restarts the one-second wait, so a burst of counts
                        // leads to one choice.
                        Invoke(SelectLinkTargetName, 1.0f);
                    }
                } else {
                    WorldState::LinkWalkActive = false;
                    if (id == MainTaskId) {
                        // Puts the main task on the label even if its keep token made
                        // ShowFirstTask pick another task above.
                        SetTrackLabels(followLink, text);
                        FollowCheck(id);
                    } else {
                        for (const auto& [key, other] : tasks) {
                            if (!other || other->Text != shownText) continue;
                            // A tracked main task is not displaced by a side task that has
                            // finished or has no count.
                            if (other->Id == MainTaskId) break;
                            SetTrackLabels(followLink, text);
                            PlayerActor* hero = Hero();
                            // No hero reads as state 0, which passes the test below. States 1 and
                            // 2 hold the follow request back, though the label has already
                            // changed.
                            const int32_t mode = hero ? hero->ActionState : 0;
                            if (mode != 1 && mode != 2) FollowCheck(id);
                            break;
                        }
                    }
                }
            }
        }
    }

    // 9. Count and fold.
    if (countLabel) countLabel->SetText(std::to_string(taskCount));
    // Written last on purpose of order: the checks above compare the new state with the previous
    // one. State 1 followed by 2 spawns the hint; storing it earlier would make that test fail.
    if (id == GuideTaskId) guideTaskState = state;
    if (!tasks.Empty()) {
        // Any task message that leaves tasks in the table unfolds the panel, even one folded by
        // hand through TogglePanel.
        ShowPanel();
    } else {
        if (linkLabel) linkLabel->SetText("");
        HidePanel();
    }
}

void TaskManager::ResyncTrackedLink() {
    for (const auto& [key, task] : tasks) {
        // The first task with the shown text wins. Without a match the old link is kept.
        if (task && task->Text == shownText) {
            trackedLink = task->Link;
            return;
        }
    }
}

void TaskManager::ClearCurrentTask() {
    talkTagValue.clear();
    DialogueText.clear();
    if (trackLabel) trackLabel->SetText("");
    if (countLabel) countLabel->SetText(std::string(T::CountResetText));
    // Returns to the quiet start, so the messages that refill the table cause no hints or
    // automatic following.
    AwaitingFirstAction = true;
    taskCount = 0;
    TalkAttribute.clear();
    tasks.Clear();
    ClearEntries(true);
    if (hintPanel) engine::Object::Destroy(hintPanel);
    // Dropped right after Destroy, so nothing here can reach the destroyed panel later.
    hintPanel = {};
}

void TaskManager::Release() {
    tasks.Clear();
    // Unlike ClearCurrentTask, this leaves the labels and taskCount alone and only records that
    // the table was let go.
    tasksReleased = true;
}

// ---------------------------------------------------------------- fold

void TaskManager::MovePanelTo(float x) {
    if (!panel) return;
    // Only x is animated; y and z are read back from the current place. The position is local, so
    // the tween must be told to work in local space as well.
    const engine::Vector3 at = panel->transform()->localPosition();
    // The arguments alternate key and value, so an entry has to be added or removed as a pair.
    TweenEngine::MoveTo(panel, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{x, at.y, at.z},
                                                       std::string(TweenKeys::DurationKey), 0.5f,
                                                       std::string(TweenKeys::EasingKey), static_cast<TweenEase>(26),
                                                       std::string(TweenKeys::InLocalSpaceKey), true}));
}

void TaskManager::SetArrowTurned(bool turned) {
    if (!arrow) return;
    engine::Quaternion q = arrow->transform()->localRotation();
    if (turned) {
        arrow->transform()->SetLocalRotation(engine::Quaternion(q.x, 180.0f, q.z, q.w));
    } else {
        q.y = 0;
        arrow->transform()->SetLocalRotation(q);
    }
}

// Sets the flag without testing it; HidePanel and TogglePanel check it before they call.
void TaskManager::FoldTo(float x) {
    folded = true;
    MovePanelTo(x);
    SetArrowTurned(true);
}

void TaskManager::HidePanel() {
    // Keeps a panel that TogglePanel folded to -400 from sliding back to -340 when the table
    // empties.
    if (folded) return;
    FoldTo(-340);
}

void TaskManager::ShowPanel() {
    if (!folded) return;
    // The flag flips as the half-second slide starts, so a call during the slide already sees the
    // new state.
    folded = false;
    MovePanelTo(-3);
    SetArrowTurned(false);
}

void TaskManager::TogglePanel() {
    if (folded) {
        ShowPanel();
        return;
    }
    // Folding by hand goes further out than HidePanel does, but ShowPanel brings both back to the
    // same x of -3.
    FoldTo(-400);
}

// ---------------------------------------------------------------- layout fields

void TaskManager::RegisterLayout() {
    // Each string is the layout's key for the member beside it, so the two should be changed
    // knowingly. Requires takes object paths, not these field keys.
    UILayoutRegistry::AddBehaviour<TaskManager>("TaskManager")
        .Field("trackLabel", &TaskManager::trackLabel)
        .Field("countLabel", &TaskManager::countLabel)
        .Field("linkLabel", &TaskManager::linkLabel)
        .Field("panel", &TaskManager::panel)
        .Field("arrow", &TaskManager::arrow)
        .Field("blockingPanel", &TaskManager::blockingPanel)
        .Field("secondPanel", &TaskManager::secondPanel)
        .Field("travelPanel", &TaskManager::travelPanel)
        .Field("countdownBar", &TaskManager::countdownBar)
        .Field("countdownAnchor", &TaskManager::countdownAnchor)
        .Field("countdownSlider", &TaskManager::countdownSlider)
        .Field("countdownLabel", &TaskManager::countdownLabel)
        .Field("walkMarker", &TaskManager::walkMarker)
        .Field("walkMarkerParking", &TaskManager::walkMarkerParking)
        .Field("hudBar", &TaskManager::hudBar)
        .Field("autoTaskButton", &TaskManager::autoTaskButton)
        .Field("autoTaskMark", &TaskManager::autoTaskMark)
        .Field("picker", &TaskManager::picker)
        .Field("pickerRows", &TaskManager::pickerRows)
        .Field("hintParent", &TaskManager::hintParent)
        .Field("gaugePanel", &TaskManager::gaugePanel)
        .Field("noticeLabel", &TaskManager::noticeLabel)
        .Field("noticeGlow", &TaskManager::noticeGlow)
        .Field("noticeFlyer", &TaskManager::noticeFlyer)
        .Field("noticeBadge", &TaskManager::noticeBadge)
        .Requires({"Fold/Panel", "Fold/Panel/Track", "Fold/Panel/Count", "Fold/Panel/Link", "Fold/Panel/Arrow", "Travel", "Countdown", "Picker/Rows",
                   "Notice"});
}
