// Local events of play: actions on other players, chat, the target action panel and the overlay, the
// shortcut bar, the routing of a conversation with a non-player character, its closing, the task
// tracker, the effect requests and a few single events.
#include <algorithm>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "tween/TweenEngine.h"
#include "ui/HudSeams.h"
#include "platform/base/Format.h"
#include "ui/MainUiManager.h"

namespace {

using session_view::Session;

// Only logs. The caller has to leave its step itself, so the event ends without any effect.
void WrongPayload(const MessageEnvelope& e, std::string_view expected) {
    engine::Debug::LogWarning("interface local event " + KindText(e.Kind) + ": the payload is not " + std::string(expected) +
                              "; ignored");
}

// A text payload; none passes as the empty text, anything else is logged.
bool ReadText(const MessageEnvelope& e, std::string& out) {
    const Value& v = e.Data.AsValue();
    if (v.GetKind() == Value::Kind::Text || e.Data.IsNull()) {
        out = v.AsText();
        return true;
    }
    // The output text is left untouched on this path, so a caller must test the result before
    // using it.
    WrongPayload(e, "a text");
    return false;
}

// Gives null after logging, which lets callers test and use the result in one condition. The
// returned shared pointer keeps the table alive while the step works on it.
std::shared_ptr<KeyedTable> ReadTable(const MessageEnvelope& e) {
    auto table = e.Data.AsValue().AsTable();
    if (!table) WrongPayload(e, "a table");
    return table;
}

// An empty reference counts as inactive, so callers need no null test before using the object once
// this has returned true.
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// What a payload becomes as a by-name argument (tables and lists pass as they are).
engine::MessageArg TableArg(const EnvelopeData& data) {
    // A payload that is neither a table nor a list becomes an empty argument; nothing is logged
    // and the receiving method is still called.
    const Value& v = data.AsValue();
    if (auto table = v.AsTable()) return engine::MessageArg(table);
    if (auto list = v.AsList()) return engine::MessageArg(list);
    return {};
}

}  // namespace

// Built once, on the first call, and returned by reference to storage that lasts for the rest of
// the program. RouteConversation reads the value as the choice: 0 for the task list, 1 for the
// reward window. A code that is not in the table leads on to the dialogue.
const std::map<std::string, int, std::less<>>& MainUiManager::NpcFunctionTable() {
    // The function codes the task manager takes from the talk texts: every code but one opens the task
    // list; the reward code opens the task reward window.
    static const std::map<std::string, int, std::less<>> table = [] {
        static constexpr std::string_view taskList[] = {
            GiftCode, TaskCode, "shop",     "bank",   "store",   "smith",  "tailor",   "stable",  "guild",   "forge",  "alchemy",
            "brew",   "cook",   "fish",     "mine",   "herb",    "trade",  "auction",  "mail",    "post",    "inn",    "rest",
            "heal",   "temple", "train",    "skill",  "class",   "mount",  "pet",      "ward",    "gate",    "portal", "ferry",
            "guard",  "arena",  "duelhall", "league", "honor",   "rank",   "title",    "medal",   "badge",   "craft",  "refine",
            "enchant", "socket", "gem",     "repair", "salvage", "exchange", "lottery", "wheel"};
        // Adding or removing a code stops the build until this count is changed too, which catches
        // an entry lost by accident while editing.
        static_assert(std::size(taskList) == 52);
        std::map<std::string, int, std::less<>> t;
        for (std::string_view code : taskList) t.emplace(std::string(code), 0);
        // emplace does not replace an existing key, so the reward code must stay out of the list
        // above, or it would keep the value 0 and open the task list.
        t.emplace(std::string(RewardCode), 1);
        return t;
    }();
    return table;
}

// Two routes lead here: event 0x0001, whose nonzero Param becomes true, and OverlayCheckRoutine,
// which passes true.
void MainUiManager::ResolveOverlay(bool run) {
    if (OverlayPanel) OverlayPanel->CancelPending(run);
}

void MainUiManager::ApplyScreenFit() {
    bool fit = false;
    // Both an unset callback and one that returns false leave the object as it is. The value of
    // fit is used only after the callback has returned true.
    if (!TakeScreenFitRequest || !TakeScreenFitRequest(fit)) return;
    if (ScreenFitObject) ScreenFitObject->SetActive(fit);
}

void MainUiManager::ApplyShortcutEntry(const KeyedTable& table) {
    if (!ShortcutBarRef) return;
    using B = ShortcutBarBase;
    const int32_t first = table.GetInt32(B::EntryIdKey);
    const int32_t second = table.GetInt32(B::EntryKindKey);
    const int32_t third = table.GetInt32(B::EntryCountKey);
    const int32_t fourth = table.GetInt32(B::EntryIconKey);
    const int32_t slot = table.GetInt32(B::EntrySlotKey);
    const int32_t force = table.GetInt32(B::EntryForceKey);
    // An occupied slot is kept unless the force value is exactly 1. If slot 3 already holds entry
    // 500, force 0 leaves it alone and force 1 replaces it. An entry id of 0 marks a free slot.
    if (force != 1 && ShortcutBarRef->SlotEntryId(slot) != 0) return;
    // The argument order differs from the reading order above: the count goes before the kind. The
    // layout is rebuilt afterwards so that it includes the new entry.
    ShortcutBarRef->SetSlotEntry(slot, first, third, second, fourth);
    ShortcutBarRef->BuildLayoutXml();
}

void MainUiManager::StartShortcutRoutine(const KeyedTable& table) {
    // A mode of -1 means that there is nothing to start, so the table is not even read.
    if (!ShortcutBarRef || ShortcutBarRef->ModeValue == -1) return;
    engine::Vector3 position{};
    const Value& at = table.Get(ShortcutBarBase::RoutinePositionKey);
    // The position comes in two forms: a list is read as three whole numbers, a text as fractions.
    // Any other kind leaves the position at zero, and the routine still starts.
    if (auto list = at.AsList()) {
        position.x = static_cast<float>(list->At(0).AsInt32(0));
        position.y = static_cast<float>(list->At(1).AsInt32(0));
        position.z = static_cast<float>(list->At(2).AsInt32(0));
    } else if (at.GetKind() == Value::Kind::Text) {
        // World points are fractions: the picture pop-up writes them as "x,y,z".
        float* axes[] = {&position.x, &position.y, &position.z};
        std::string_view text = at.AsText();
        // Each pass takes the text up to the next comma. "1.5,2" sets x to 1.5 and y to 2, then
        // stops for want of a comma, leaving z at 0. Anything after a third value is ignored.
        for (float* axis : axes) {
            const size_t comma = text.find(',');
            *axis = static_cast<float>(base::ParseDouble(text.substr(0, comma), 0.0));
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
    }
    ShortcutBarRef->StartRoutine(ShortcutBarRef->ModeValue, table.GetInt32(ShortcutBarBase::RoutineValueKey), position);
}

void MainUiManager::ShowTargetById(const EnvelopeData& data) {
    const Value& v = data.AsValue();
    if (!v.IsInteger()) {
        engine::Debug::LogWarning("interface local event 0x0F00: the payload is not an id; ignored");
        return;
    }
    // The cast keeps the low 32 bits, so an id held as a negative number arrives as its unsigned
    // counterpart: -1 becomes 4294967295.
    if (TargetPanelObject) TargetPanelObject->SendMessage("ShowTarget", static_cast<uint32_t>(v.AsInteger()));
}

// RouteConversation calls this by name through Invoke for its delayed opening, so the method and
// that string have to be renamed together.
void MainUiManager::OpenNpcDialog() {
    if (NpcDialogObject) NpcDialogObject->SendMessage("Open");
}

// Started by name when the story window closes. The state is read after the five seconds, not
// before, so an overlay settled in the meantime is left alone.
engine::Coroutine MainUiManager::OverlayCheckRoutine() {
    co_await engine::WaitForSeconds{5.0f};
    if (HudOverlayBase::PendingState == 1) ResolveOverlay(true);
}

void MainUiManager::SlideWindowContainerHome() {
    if (!WindowContainer) return;
    // The current depth is carried over into the target, so only x and y travel home. A container
    // placed at z -50 by a window slide stays at -50.
    const float z = WindowContainer->transform()->localPosition().z;
    TweenEngine::MoveTo(WindowContainer, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, 0, z},
                                                                 std::string(TweenKeys::DurationKey), 1.5f,
                                                                 std::string(TweenKeys::EasingKey), static_cast<TweenEase>(27),
                                                                 std::string(TweenKeys::InLocalSpaceKey), true}));
}

// Sends three requests for each of six groups, 18 in all. Session and player are looked up again
// for each group, and the loop ends quietly if either is gone. An unknown profession stops it in
// the first group, so the warning appears once per call.
void MainUiManager::RequestProfessionMounts() {
    for (int32_t group = 0; group < 6; ++group) {
        auto session = Session();
        auto player = session ? session->Player.Get() : nullptr;
        if (!player) return;
        int32_t base = 0;
        switch (player->PlayerClassCode) {
            case 100: base = 10101001; break;
            case 101: base = 10201001; break;
            case 102: base = 10301001; break;
            default:
                // No mounts are known for other professions.
                engine::Debug::LogWarning("profession mounts: no mounts for profession " + std::to_string(player->PlayerClassCode.Get()));
                return;
        }
        // The group changes the ten-million digit and j the thousands. For profession 101, group 2
        // and j 1 the id is 10201001 + 20000000 + 1000 = 30202001.
        for (int32_t j = 0; j < 3; ++j) session->SendMountRequest(base + group * 10000000 + j * 1000);
    }
}

// Hides at most one of the two objects per call, the dialogue before the task list, and tells
// which: 1 for the dialogue, 2 for the list, 0 for neither. CloseConversation depends on these
// numbers to decide which state to clear.
int MainUiManager::HideConversation() {
    if (Active(NpcDialogObject)) {
        // The options are cleared while the dialogue is still active, before it is hidden.
        NpcDialogObject->SendMessage("ClearOptions");
        NpcDialogObject->SetActive(false);
        if (WorldState::PopupExtraShown && HudPopups && HudPopups->Tip) {
            engine::Object::Destroy(HudPopups->Tip);
            // Destroying the tip does not empty this reference, so it is reset as well; later
            // tests of Tip then see that it is gone.
            HudPopups->Tip.reset();
        }
        return 1;
    }
    if (!Active(TaskListObject)) return 0;
    TaskListObject->SetActive(false);
    return 2;
}

// Picks one target for a conversation, trying the gift window, the task list, the reward window
// and finally the dialogue. The order matters: the gift test comes before the attribute test, and
// the attribute test before the function codes. Each branch leaves the method once it has acted.
void MainUiManager::RouteConversation() {
    if (HudOverlayBase::Expanded) return;
    if (!GuardA()) return;
    // The same condition as in GuardB, written out because the notice depends on the level here:
    // level 13 is stopped silently, level 14 with the notice. The conversation is held back in
    // both cases.
    if (WindowExists(62) && LocationOpenMode == 0) {
        auto session = Session();
        auto player = session ? session->Player.Get() : nullptr;
        if (player && player->Level > 13) ShowNoticeText(NoticeB);
        return;
    }
    // The gift window is still open, so a second request must neither load it again nor put a
    // dialogue over it.
    if (WindowExists(65)) return;
    if (!Tasks) return;
    TaskManagerBase& tasks = *Tasks;
    // Both signs are needed, the marker in the text and the gift code. A gift code without the
    // marker goes on to the table below, where it opens the task list.
    if (tasks.DialogueText.find(GiftMarker) != std::string::npos && tasks.TalkCode == GiftCode) {
        CloseCurrentWindow(true);
        if (LoadingIndicator) LoadingIndicator->SetActive(true);
        // Set after CloseCurrentWindow, which has to see the id of the window being replaced and
        // not that of the new one.
        CurrentWindowId = 65;
        CloseBeforeLoad = true;
        LoadWindow(std::string(Window(65).name), OpenerFor(65), Value::Int32(0));
        return;
    }
    const std::string& attribute = tasks.TalkAttribute;
    // Matches when the attribute equals the full name or contains any of the parts. A match
    // bypasses the function codes altogether and leads to the dialogue, which then opens with a
    // short delay.
    const bool attributeCase = attribute == DialogueAttribute ||
                               std::any_of(DialogueAttributeParts.begin(), DialogueAttributeParts.end(),
                                           [&](std::string_view part) { return attribute.find(part) != std::string::npos; });
    bool deferred = attributeCase;
    if (!attributeCase) {
        // This overwrites the manager's own talk code, so the change outlasts this call. It also
        // lets the marker win over whatever code was set before.
        if (tasks.DialogueText.find(TaskMarker) != std::string::npos) tasks.TalkCode = std::string(TaskCode);
        if (!tasks.TalkCode.empty()) {
            const auto& table = NpcFunctionTable();
            const auto found = table.find(tasks.TalkCode);
            if (found != table.end() && found->second == 0) {
                // Leaves without falling back to the dialogue: if the list is already showing or
                // there is no hero yet, the request has no effect.
                if (Active(TaskListObject) || !WorldState::Hero || !TaskListObject) return;
                CloseCurrentWindow(true);
                CurrentWindowId = 44;
                TaskListObject->transform()->SetLocalPosition({0, 0, -55});
                TaskListObject->SetActive(true);
                TaskListObject->SendMessage("Open");
                return;
            }
            if (found != table.end()) {
                CloseCurrentWindow(true);
                if (LoadingIndicator) LoadingIndicator->SetActive(true);
                // The payload is a shared copy of the task manager reference, so it remains valid
                // after this method returns.
                LoadWindow(std::string(Window(81).name), OpenerFor(81), std::make_shared<engine::Ref<TaskManagerBase>>(Tasks));
                return;
            }
        }
    }
    // The NPC dialogue itself.
    if (!NpcDialogObject || NpcDialogObject->activeSelf() || !WorldState::Hero) return;
    // New items or a busy pop-up hold the dialogue back while DialogActive is set. The pending
    // flag records the postponed conversation, and nothing has been closed or shown at this point.
    if (WorldState::DialogActive && HudPopups && (!HudPopups->NewItemIds.empty() || HudPopupsBase::PopupBusy)) {
        ResumeTaskPending = true;
        return;
    }
    CloseCurrentWindow(true);
    CurrentWindowId = 44;
    NpcDialogObject->SetActive(true);
    // The object is activated first in both cases. The delayed form goes through OpenNpcDialog,
    // which tests the object again because it may be gone after 0.1 seconds.
    if (deferred)
        Invoke("OpenNpcDialog", 0.1f);
    else
        NpcDialogObject->SendMessage("Open");
}

// Does at once what other windows leave to LoadWindow, so the parent, scale, sound, current id and
// loading indicator are all handled here. It is reached from step O of a window request.
void MainUiManager::CreateTaskTracker() {
    auto prefab = engine::Resources::Load<engine::Prefab>(TaskTrackerResource);
    if (!prefab) {
        FailOpening(43, "the task tracker is missing from the resources");
        return;
    }
    engine::GameObject* window = Instantiate(43, prefab);
    if (!window) return;
    // The scale and position are set after attaching because both are relative to the parent.
    // Without a frame the window keeps the parent it was created with.
    if (Frame) window->transform()->SetParent(Frame->transform(), false);
    window->transform()->SetLocalScale({1, 1, 1});
    GameGlobals::PlayMenuSound();
    CurrentWindowId = 43;
    window->transform()->SetLocalPosition({0, 0, 0});
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
}

// The manager's own local events of play: each kind's step, the window it acts on (0: none).
struct MainUiManager::GameplaySteps {
    using Envelope = const MessageEnvelope&;
    // ---- Actions on other players
    static void OpenPrivateChat(MainUiManager& m, int, Envelope e) {
        // The flag is raised before 0x0C00 is sent, so it is already in place when the chat window
        // request is handled. The payload travels on unchanged.
        m.ChatOpensPrivate = true;
        m.OnMessage(0x0C00, e.Data);
    }
    static void AskNamedEntry(MainUiManager&, int, Envelope e) {
        std::string text;
        if (!ReadText(e, text)) return;
        if (auto session = Session()) session->SendNamedEntryRequest(text, 100);
    }
    static void SendText3(MainUiManager&, int, Envelope e) {
        std::string text;
        if (!ReadText(e, text)) return;
        if (auto session = Session()) session->SendManagerText3(text);
    }
    // ---- Chat
    static void CloseChat(MainUiManager& m, int, Envelope) {
        m.CloseCurrentWindow(true);
        if (m.HudPopups) m.HudPopups->CameraRestored = false;
    }
    static void OpenChatWithText(MainUiManager& m, int, Envelope e) {
        m.ChatOpensWithText = true;
        m.OnMessage(0x0C00, e.Data);
    }
    // ---- The target action panel and the overlay
    static void SettleOverlay(MainUiManager& m, int, Envelope e) { m.ResolveOverlay(e.Param != 0); }
    static void ShowTargetActions(MainUiManager& m, int, Envelope e) {
        // Two kinds share this step: 0x0002 sends true and 0x0003 sends false. Routing a further
        // kind here would hide the panel.
        if (m.TargetActionPanelObject) m.TargetActionPanelObject->SendMessage("SetShown", e.Kind == 0x0002);
    }
    static void StopTargetActionsFade(MainUiManager& m, int, Envelope) {
        if (m.TargetActionPanelObject) m.TargetActionPanelObject->SendMessage("StopFadeIfDone");
    }
    static void ApplyTargetActions(MainUiManager& m, int, Envelope e) {
        if (m.TargetActionPanelObject) m.TargetActionPanelObject->SendMessage("ApplyEntries", TableArg(e.Data));
    }
    // ---- The shortcut bar and the screen fit
    static void FitScreen(MainUiManager& m, int, Envelope) { m.ApplyScreenFit(); }
    static void StartShortcut(MainUiManager& m, int, Envelope e) {
        if (auto table = ReadTable(e)) m.StartShortcutRoutine(*table);
    }
    static void StartCooldown(MainUiManager& m, int, Envelope e) {
        // The skill id comes from the payload and the second number from Param, so payload 1234
        // with Param 30 calls StartCooldown(1234, 30.0).
        if (!e.Data.AsValue().IsInteger()) {
            WrongPayload(e, "a skill id");
            return;
        }
        if (m.ShortcutBarRef) m.ShortcutBarRef->StartCooldown(static_cast<int32_t>(e.Data.AsValue().AsInteger()), static_cast<float>(e.Param));
    }
    static void ApplyShortcut(MainUiManager& m, int, Envelope e) {
        if (auto table = ReadTable(e)) m.ApplyShortcutEntry(*table);
    }
    // ---- Conversations with non-player characters and the task list
    static void Converse(MainUiManager& m, int, Envelope) { m.RouteConversation(); }
    static void CloseConversation(MainUiManager& m, int, Envelope) {
        // With result 0 nothing was hidden, so the current window id still belongs to some other
        // window and must be kept. Automatic task running ends only when the dialogue itself was
        // closed.
        switch (m.HideConversation()) {
            case 1:
                m.CurrentWindowId = 0;
                WorldState::TaskAutoRun = false;
                break;
            case 2: m.CurrentWindowId = 0; break;
            default: break;
        }
        // Sent for each of the three results, even when neither object was showing.
        if (m.HudPopupsObject) m.HudPopupsObject->SendMessage("OnTalkClosed");
        engine::Resources::UnloadUnusedAssets();
    }
    static void ReopenConversation(MainUiManager& m, int, Envelope) {
        if (m.NpcDialogObject) m.NpcDialogObject->SendMessage("Reopen");
    }
    // ---- The task tracker
    static void RefreshTaskText(MainUiManager& m, int id, Envelope) {
        // The text is refreshed before 0x1903 is sent, because that event makes the tracker
        // rebuild itself. The text is refreshed even when window 43 is not there to show it.
        if (m.Tasks) m.Tasks->RefreshSelectedText();
        if (m.WindowExists(id)) m.OnMessage(0x1903);
    }
    static void RebuildTaskTracker(MainUiManager& m, int id, Envelope) {
        if (m.WindowExists(id)) m.WindowObject(id)->SendMessage("Rebuild");
    }
    // ---- Effect requests
    static void AskDelayedPopup(MainUiManager& m, int, Envelope) {
        // Only raises a flag on the pop-up, as AskShake does with its own; the reset, by contrast,
        // is a direct call.
        if (m.DelayedPopup) m.DelayedPopup->ShowRequest = true;
    }
    static void ResetDelayedPopup(MainUiManager& m, int, Envelope) {
        if (m.DelayedPopup) m.DelayedPopup->StartReset();
    }
    static void AskShake(MainUiManager& m, int, Envelope) {
        if (m.DelayedPopup) m.DelayedPopup->ShakeRequest = true;
    }
    // ---- Single events
    static void RefreshHeroName(MainUiManager& m, int, Envelope) { m.RefreshHeroNameplate(); }
    static void ShowTarget(MainUiManager& m, int, Envelope e) { m.ShowTargetById(e.Data); }
    static void CloseLocationOrOpenFeature(MainUiManager& m, int id, Envelope) {
        // Window 62 is closed only in mode 0, and the tracked task is then taken up again if
        // automatic running is on. When the window is absent or in another mode, the event goes to
        // the corner map instead.
        if (m.WindowExists(id) && m.LocationOpenMode == 0) {
            m.CloseCurrentWindow(true);
            if (WorldState::TaskAutoRun && m.Tasks) m.Tasks->FollowTrackedTask();
        } else if (m.MinimapObject) {
            m.MinimapObject->SendMessage("OpenFeature");
        }
    }
    static void CloseIfCurrent(MainUiManager& m, int id, Envelope) {
        // Tests the current id and not mere existence, so another window that has become current
        // is not closed by this event.
        if (m.CurrentWindowId == id) m.CloseCurrentWindow(true);
    }
    static void ShowEventText(MainUiManager& m, int, Envelope e) {
        std::string text;
        if (!ReadText(e, text)) return;
        // The text is set before the panel is shown, so the panel does not appear with the
        // previous text.
        if (m.EventTextLabel) m.EventTextLabel->SetText(text);
        if (m.EventTextPanel) m.EventTextPanel->SetActive(true);
    }
    static void HideEventText(MainUiManager& m, int, Envelope) {
        if (m.EventTextPanel) m.EventTextPanel->SetActive(false);
    }
    static void AskCommandA(MainUiManager& m, int id, Envelope) {
        // GuardB is not asked once GuardA has refused, so at most one notice appears. AskCommandB
        // sends its command without these guards.
        if (!m.GuardA() || !m.GuardB()) return;
        // The command is skipped when the window is either kept or present, so it goes out only
        // when neither holds.
        if (!m.kept_[static_cast<size_t>(id)] && !m.WindowExists(id))
            if (auto session = Session()) session->SendTextCommand(OpenCommandA, "", NoticeShortText(0));
    }
    static void AskCommandB(MainUiManager&, int, Envelope) {
        if (auto session = Session()) session->SendTextCommand(OpenCommandB, "", NoticeShortText(0));
    }
};

bool MainUiManager::HandleGameplayKind(const MessageEnvelope& envelope) {
    using S = GameplaySteps;
    // Each row joins a kind, a window and a step, and the window number is handed to the step as
    // its id. One step can thus serve several rows, and a new event needs only a row and a
    // matching static function.
    static constexpr LocalRoute kGameplayRoutes[] = {
        // ---- Actions on other players (0x0F03 is a window request)
        {0x0C04, 0, &S::OpenPrivateChat},
        {0x0202, 0, &S::AskNamedEntry},
        {0x0102, 0, &S::SendText3},
        // ---- Chat (0x0C00 is a window request)
        {0x0C01, 0, &S::CloseChat},
        {0x0C03, 0, &S::OpenChatWithText},
        // ---- The target action panel and the overlay
        {0x0001, 0, &S::SettleOverlay},
        {0x0002, 0, &S::ShowTargetActions},
        {0x0003, 0, &S::ShowTargetActions},
        {0x0004, 0, &S::StopTargetActionsFade},
        {0x0005, 0, &S::ApplyTargetActions},
        // ---- The shortcut bar and the screen fit
        {0x0A02, 0, &S::FitScreen},
        {0x0D03, 0, &S::StartShortcut},
        {0x0D04, 0, &S::StartCooldown},
        {0x0D05, 0, &S::ApplyShortcut},
        // ---- Conversations with non-player characters and the task list
        {0x1904, 0, &S::Converse},
        {0x1905, 0, &S::CloseConversation},
        {0x1906, 0, &S::ReopenConversation},
        // ---- The task tracker (0x1900 and 0x1901 are a window request and its partner)
        {0x1902, 43, &S::RefreshTaskText},
        {0x1903, 43, &S::RebuildTaskTracker},
        // ---- Effect requests
        {0x1414, 0, &S::AskDelayedPopup},
        {0x1415, 0, &S::ResetDelayedPopup},
        {0x3400, 0, &S::AskShake},
        // ---- Single events
        {0x0103, 0, nullptr},
        {0x0E03, 0, &S::RefreshHeroName},
        {0x0F00, 0, &S::ShowTarget},
        {0x3000, 0, nullptr},  // a window's own object as it closes: nothing to do
        {0x3505, 62, &S::CloseLocationOrOpenFeature},
        {0x3524, 52, &S::CloseIfCurrent},
        {0x3701, 0, &S::ShowEventText},
        {0x3702, 0, &S::HideEventText},
        {0x3A00, 77, &S::AskCommandA},
        {0x3C00, 0, &S::AskCommandB},
    };
    for (const LocalRoute& r : kGameplayRoutes)
        if (r.kind == envelope.Kind) {
            // A row without a step still claims its kind: 0x0103 does nothing, yet true is
            // returned, so it counts as known.
            if (r.step) r.step(*this, r.window, envelope);
            return true;
        }
    // HandleLocalMessage asks this handler last, so a kind refused here ends without effect.
    return false;
}
