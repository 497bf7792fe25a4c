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
    WrongPayload(e, "a text");
    return false;
}

std::shared_ptr<KeyedTable> ReadTable(const MessageEnvelope& e) {
    auto table = e.Data.AsValue().AsTable();
    if (!table) WrongPayload(e, "a table");
    return table;
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// What a payload becomes as a by-name argument (tables and lists pass as they are).
engine::MessageArg TableArg(const EnvelopeData& data) {
    const Value& v = data.AsValue();
    if (auto table = v.AsTable()) return engine::MessageArg(table);
    if (auto list = v.AsList()) return engine::MessageArg(list);
    return {};
}

}  // namespace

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
        static_assert(std::size(taskList) == 52);
        std::map<std::string, int, std::less<>> t;
        for (std::string_view code : taskList) t.emplace(std::string(code), 0);
        t.emplace(std::string(RewardCode), 1);
        return t;
    }();
    return table;
}

void MainUiManager::ResolveOverlay(bool run) {
    if (OverlayPanel) OverlayPanel->CancelPending(run);
}

void MainUiManager::ApplyScreenFit() {
    bool fit = false;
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
    if (force != 1 && ShortcutBarRef->SlotEntryId(slot) != 0) return;
    ShortcutBarRef->SetSlotEntry(slot, first, third, second, fourth);
    ShortcutBarRef->BuildLayoutXml();
}

void MainUiManager::StartShortcutRoutine(const KeyedTable& table) {
    if (!ShortcutBarRef || ShortcutBarRef->ModeValue == -1) return;
    engine::Vector3 position{};
    const Value& at = table.Get(ShortcutBarBase::RoutinePositionKey);
    if (auto list = at.AsList()) {
        position.x = static_cast<float>(list->At(0).AsInt32(0));
        position.y = static_cast<float>(list->At(1).AsInt32(0));
        position.z = static_cast<float>(list->At(2).AsInt32(0));
    } else if (at.GetKind() == Value::Kind::Text) {
        // World points are fractions: the picture pop-up writes them as "x,y,z".
        float* axes[] = {&position.x, &position.y, &position.z};
        std::string_view text = at.AsText();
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
    if (TargetPanelObject) TargetPanelObject->SendMessage("ShowTarget", static_cast<uint32_t>(v.AsInteger()));
}

void MainUiManager::OpenNpcDialog() {
    if (NpcDialogObject) NpcDialogObject->SendMessage("Open");
}

engine::Coroutine MainUiManager::OverlayCheckRoutine() {
    co_await engine::WaitForSeconds{5.0f};
    if (HudOverlayBase::PendingState == 1) ResolveOverlay(true);
}

void MainUiManager::SlideWindowContainerHome() {
    if (!WindowContainer) return;
    const float z = WindowContainer->transform()->localPosition().z;
    TweenEngine::MoveTo(WindowContainer, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, 0, z},
                                                                 std::string(TweenKeys::DurationKey), 1.5f,
                                                                 std::string(TweenKeys::EasingKey), static_cast<TweenEase>(27),
                                                                 std::string(TweenKeys::InLocalSpaceKey), true}));
}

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
        for (int32_t j = 0; j < 3; ++j) session->SendMountRequest(base + group * 10000000 + j * 1000);
    }
}

int MainUiManager::HideConversation() {
    if (Active(NpcDialogObject)) {
        NpcDialogObject->SendMessage("ClearOptions");
        NpcDialogObject->SetActive(false);
        if (WorldState::PopupExtraShown && HudPopups && HudPopups->Tip) {
            engine::Object::Destroy(HudPopups->Tip);
            HudPopups->Tip.reset();
        }
        return 1;
    }
    if (!Active(TaskListObject)) return 0;
    TaskListObject->SetActive(false);
    return 2;
}

void MainUiManager::RouteConversation() {
    if (HudOverlayBase::Expanded) return;
    if (!GuardA()) return;
    if (WindowExists(62) && LocationOpenMode == 0) {
        auto session = Session();
        auto player = session ? session->Player.Get() : nullptr;
        if (player && player->Level > 13) ShowNoticeText(NoticeB);
        return;
    }
    if (WindowExists(65)) return;
    if (!Tasks) return;
    TaskManagerBase& tasks = *Tasks;
    if (tasks.DialogueText.find(GiftMarker) != std::string::npos && tasks.TalkCode == GiftCode) {
        CloseCurrentWindow(true);
        if (LoadingIndicator) LoadingIndicator->SetActive(true);
        CurrentWindowId = 65;
        CloseBeforeLoad = true;
        LoadWindow(std::string(Window(65).name), OpenerFor(65), Value::Int32(0));
        return;
    }
    const std::string& attribute = tasks.TalkAttribute;
    const bool attributeCase = attribute == DialogueAttribute ||
                               std::any_of(DialogueAttributeParts.begin(), DialogueAttributeParts.end(),
                                           [&](std::string_view part) { return attribute.find(part) != std::string::npos; });
    bool deferred = attributeCase;
    if (!attributeCase) {
        if (tasks.DialogueText.find(TaskMarker) != std::string::npos) tasks.TalkCode = std::string(TaskCode);
        if (!tasks.TalkCode.empty()) {
            const auto& table = NpcFunctionTable();
            const auto found = table.find(tasks.TalkCode);
            if (found != table.end() && found->second == 0) {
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
                LoadWindow(std::string(Window(81).name), OpenerFor(81), std::make_shared<engine::Ref<TaskManagerBase>>(Tasks));
                return;
            }
        }
    }
    // The NPC dialogue itself.
    if (!NpcDialogObject || NpcDialogObject->activeSelf() || !WorldState::Hero) return;
    if (WorldState::DialogActive && HudPopups && (!HudPopups->NewItemIds.empty() || HudPopupsBase::PopupBusy)) {
        ResumeTaskPending = true;
        return;
    }
    CloseCurrentWindow(true);
    CurrentWindowId = 44;
    NpcDialogObject->SetActive(true);
    if (deferred)
        Invoke("OpenNpcDialog", 0.1f);
    else
        NpcDialogObject->SendMessage("Open");
}

void MainUiManager::CreateTaskTracker() {
    auto prefab = engine::Resources::Load<engine::Prefab>(TaskTrackerResource);
    if (!prefab) {
        FailOpening(43, "the task tracker is missing from the resources");
        return;
    }
    engine::GameObject* window = Instantiate(43, prefab);
    if (!window) return;
    if (Frame) window->transform()->SetParent(Frame->transform(), false);
    window->transform()->SetLocalScale({1, 1, 1});
    GameGlobals::PlayMenuSound();
    CurrentWindowId = 43;
    window->transform()->SetLocalPosition({0, 0, 0});
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
}

bool MainUiManager::HandleGameplayKind(const MessageEnvelope& envelope) {
    std::string text;
    switch (envelope.Kind) {
        // ---- Actions on other players (0x0F03 is a window request)
        case 0x0C04:
            ChatOpensPrivate = true;
            OnMessage(0x0C00, envelope.Data);
            return true;
        case 0x0202:
            if (!ReadText(envelope, text)) return true;
            if (auto session = Session()) session->SendNamedEntryRequest(text, 100);
            return true;
        case 0x0102:
            if (!ReadText(envelope, text)) return true;
            if (auto session = Session()) session->SendManagerText3(text);
            return true;
        // ---- Chat (0x0C00 is a window request)
        case 0x0C01:
            CloseCurrentWindow(true);
            if (HudPopups) HudPopups->CameraRestored = false;
            return true;
        case 0x0C03:
            ChatOpensWithText = true;
            OnMessage(0x0C00, envelope.Data);
            return true;
        // ---- The target action panel and the overlay
        case 0x0001: ResolveOverlay(envelope.Param != 0); return true;
        case 0x0002:
        case 0x0003:
            if (TargetActionPanelObject) TargetActionPanelObject->SendMessage("SetShown", envelope.Kind == 0x0002);
            return true;
        case 0x0004:
            if (TargetActionPanelObject) TargetActionPanelObject->SendMessage("StopFadeIfDone");
            return true;
        case 0x0005:
            if (TargetActionPanelObject) TargetActionPanelObject->SendMessage("ApplyEntries", TableArg(envelope.Data));
            return true;
        // ---- The shortcut bar and the screen fit
        case 0x0A02: ApplyScreenFit(); return true;
        case 0x0D03:
            if (auto table = ReadTable(envelope)) StartShortcutRoutine(*table);
            return true;
        case 0x0D04:
            if (!envelope.Data.AsValue().IsInteger()) {
                WrongPayload(envelope, "a skill id");
                return true;
            }
            if (ShortcutBarRef)
                ShortcutBarRef->StartCooldown(static_cast<int32_t>(envelope.Data.AsValue().AsInteger()), static_cast<float>(envelope.Param));
            return true;
        case 0x0D05:
            if (auto table = ReadTable(envelope)) ApplyShortcutEntry(*table);
            return true;
        // ---- Conversations with non-player characters and the task list
        case 0x1904: RouteConversation(); return true;
        case 0x1905:
            switch (HideConversation()) {
                case 1:
                    CurrentWindowId = 0;
                    WorldState::TaskAutoRun = false;
                    break;
                case 2: CurrentWindowId = 0; break;
                default: break;
            }
            if (HudPopupsObject) HudPopupsObject->SendMessage("OnTalkClosed");
            engine::Resources::UnloadUnusedAssets();
            return true;
        case 0x1906:
            if (NpcDialogObject) NpcDialogObject->SendMessage("Reopen");
            return true;
        // ---- The task tracker (0x1900 and 0x1901 are a window request and its partner)
        case 0x1902:
            if (Tasks) Tasks->RefreshSelectedText();
            if (WindowExists(43)) OnMessage(0x1903);
            return true;
        case 0x1903:
            if (WindowExists(43)) WindowObject(43)->SendMessage("Rebuild");
            return true;
        // ---- Effect requests
        case 0x1414:
            if (DelayedPopup) DelayedPopup->ShowRequest = true;
            return true;
        case 0x1415:
            if (DelayedPopup) DelayedPopup->StartReset();
            return true;
        case 0x3400:
            if (DelayedPopup) DelayedPopup->ShakeRequest = true;
            return true;
        // ---- Single events
        case 0x0103: return true;
        case 0x0E03: RefreshHeroNameplate(); return true;
        case 0x0F00: ShowTargetById(envelope.Data); return true;
        case 0x3000: return true;  // a window's own object as it closes: nothing to do
        case 0x3505:
            if (WindowExists(62) && LocationOpenMode == 0) {
                CloseCurrentWindow(true);
                if (WorldState::TaskAutoRun && Tasks) Tasks->FollowTrackedTask();
            } else if (MinimapObject) {
                MinimapObject->SendMessage("OpenFeature");
            }
            return true;
        case 0x3524:
            if (CurrentWindowId == 52) CloseCurrentWindow(true);
            return true;
        case 0x3701:
            if (!ReadText(envelope, text)) return true;
            if (EventTextLabel) EventTextLabel->SetText(text);
            if (EventTextPanel) EventTextPanel->SetActive(true);
            return true;
        case 0x3702:
            if (EventTextPanel) EventTextPanel->SetActive(false);
            return true;
        case 0x3A00:
            if (!GuardA() || !GuardB()) return true;
            if (!kept_[77] && !WindowExists(77))
                if (auto session = Session()) session->SendTextCommand(OpenCommandA, "", NoticeShortText(0));
            return true;
        case 0x3C00:
            if (auto session = Session()) session->SendTextCommand(OpenCommandB, "", NoticeShortText(0));
            return true;
        default: return false;
    }
}
