#include "ui/MainUiManager.h"

#include <chrono>
#include <exception>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIFont.h"
#include "protocol/GameSession.h"
#include "platform/base/Ticks.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "scene/SceneEvents.h"
#include "ui/HudSeams.h"
#include "ui/StartupFlowBase.h"

void MainUiManager::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add(GameGlobals::LocalEventEntry, &MainUiManager::OnMessage);
    table.Add("IgnoreMessage", &MainUiManager::IgnoreMessage);
    table.Add("EntryCommandRoutine", &MainUiManager::EntryCommandRoutine);
    table.Add("RetryCommandRoutine", &MainUiManager::RetryCommandRoutine);
    table.Add("FeatureDataDownload", &MainUiManager::FeatureDataDownload);
    table.Add("RequestCellListWindow", &MainUiManager::RequestCellListWindow);
    table.Add("ShowToasts", &MainUiManager::ShowToasts);
    table.Add("ResumeStartFlow", &MainUiManager::ResumeStartFlow);
    table.Add("RefreshBanner", &MainUiManager::RefreshBanner);
    table.Add("RequestReturnBanner", &MainUiManager::RequestReturnBanner);
    table.Add(RecheckResultMessage, &MainUiManager::OnRecheckResult);
    table.Add("ShowDelayedNotice", &MainUiManager::ShowDelayedNotice);
    table.Add("RemoveMarker", &MainUiManager::RemoveMarker);
    table.Add("OpenNpcDialog", &MainUiManager::OpenNpcDialog);
    table.Add("OverlayCheckRoutine", &MainUiManager::OverlayCheckRoutine);
    table.Add("SlideWindowContainerHome", &MainUiManager::SlideWindowContainerHome);
}

void MainUiManager::ResetShared() { UiShared = {}; }

MainUiManager::MainUiManager() = default;

// From now on local events sent to the interface root reach OnMessage.
void MainUiManager::Awake() {
    std::shared_ptr<UIFont>* slots[] = {&GameGlobals::Font1, &GameGlobals::Font2, &GameGlobals::Font3, &GameGlobals::Font4,
                                        &GameGlobals::Font5};
    for (size_t i = 0; i < FontResources.size(); ++i) *slots[i] = engine::Resources::Load<UIFont>(FontResources[i]);
    GameGlobals::UiRoot = gameObject();
    GameGlobals::HudObject = HudObject;
    engine::Screen::SetSleepTimeout(-1);
    ApplyScaleAndZoom();
}

void MainUiManager::ApplyScaleAndZoom() {
    const double ratio = static_cast<double>(engine::Screen::height()) / static_cast<double>(engine::Screen::width());
    const float r = static_cast<float>(ratio);
    const bool fourByThree = r > 0.73f && r < 0.78f;
    float scale = engine::PlayerPrefs::GetFloat(ScalePrefKey, 0.0f);
    if (fourByThree && scale < 1.0f) scale = 0.0f;
    if (scale >= ScaleMin && scale <= ScaleMax) {
        WorldState::CameraZoom = scale;
    } else if (fourByThree) {
        ScaleMax = 1.3f;
        ScaleMin = 1.0f;
        WorldState::CameraZoom = 1.2f;
        engine::PlayerPrefs::SetFloat(ScalePrefKey, 1.2f);
    }
    WorldState::ScreenFitDone = true;
    engine::Camera* camera = MainCamera ? MainCamera->GetComponent<engine::Camera>().get() : engine::Camera::main();
    float zoom = engine::PlayerPrefs::GetFloat(ZoomPrefKey, 0.0f);
    if (!(zoom >= 0.2f && zoom <= 0.7f)) {
        zoom = 0.5f / ((static_cast<float>(engine::Screen::height()) / 7.0f) / 80.0f);
        zoom = std::min(0.7f, std::max(0.2f, zoom));
        engine::PlayerPrefs::SetFloat(ZoomPrefKey, zoom);
    }
    if (camera) camera->SetOrthographicSize(zoom);
    WorldState::ScreenFitFactor = camera ? camera->orthographicSize() : zoom;
    WorldState::CameraSize = WorldState::CameraZoom;
}

void MainUiManager::Start() {
    ResourceLoader::RemoteBaseUrl = GameGlobals::ResourceBaseUrl;
    ResourceLoader::CacheDirectory = GameGlobals::LocalCacheFolder;
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
    if (!HudPopups && HudPopupsObject) HudPopups = HudPopupsObject->GetComponent<HudPopupsBase>();
    GameGlobals::ClickClip = ClickClip;
    GameGlobals::MenuClip = MenuClip;
}

void MainUiManager::Update() {
    ResumeTrackedTask();
    ProcessMessages();
    UpdateFramePulse();
    UpdateEntryWait();
    if (LoginBaseShowPending && WindowExists(54)) {
        windows_[54]->SetActive(true);
        LoginBaseShowPending = false;
    }
}

// A conversation that waited for the pop-ups follows the tracked task once they are idle.
void MainUiManager::ResumeTrackedTask() {
    if (!ResumeTaskPending) return;
    if (!WorldState::TaskAutoRun) {
        ResumeTaskPending = false;
        return;
    }
    if (HudPopups && (!HudPopups->NewItemIds.empty() || HudPopupsBase::PopupBusy)) return;
    if (WorldState::Hero && Tasks) Tasks->FollowTrackedTask();
    ResumeTaskPending = false;
}

void MainUiManager::UpdateFramePulse() {
    PulseTimer += engine::Time::deltaTime();
    if (PulseTimer < 0.01f) return;
    PulseTimer = 0;
    if (Spinner1) Spinner1->transform()->Rotate({0, 0, 15});
    if (Spinner2) Spinner2->transform()->Rotate({0, 0, 8});
    if (LocationNoticePending && !WindowExists(78)) {
        LocationNoticePending = false;
        OnMessage(0x3504, {}, 0);
    }
}

void MainUiManager::UpdateEntryWait() {
    if (WorldState::FlowStage != 0 && WindowExists(49) && !WindowExists(48)) {
        if (EntryWaitTimer < 20.0f) EntryWaitTimer += engine::Time::deltaTime();
        if (EntryWaitTimer >= 20.0f) {
            ResetEntryAfterWait();
            EntryWaitTimer = 0;
        }
    } else {
        EntryWaitTimer = 0;
    }
}

void MainUiManager::ProcessMessages() {
    Queue->Drain([this](const EnvelopePtr& envelope) { HandleQueuedMessage(*envelope); }, "interface queue");
}

void MainUiManager::OnMessage(EnvelopePtr envelope) {
    if (!envelope) {
        engine::Debug::LogWarning("interface local event without an envelope");
        return;
    }
    try {
        HandleLocalMessage(*envelope);
    } catch (...) {
        engine::Debug::LogException("interface local event " + KindText(envelope->Kind), std::current_exception());
    }
}

void MainUiManager::OnMessage(int32_t kind, EnvelopeData data, int32_t param) {
    OnMessage(std::make_shared<MessageEnvelope>(kind, std::move(data), param));
}

namespace {

using session_view::Session;

// A payload read as an int: boxed ints and bools; anything else is logged and skipped.
bool ReadInt(const MessageEnvelope& e, int32_t& out) {
    const Value& v = e.Data.AsValue();
    if (v.IsInteger()) {
        out = static_cast<int32_t>(v.AsInteger());
        return true;
    }
    engine::Debug::LogWarning("interface queue " + KindText(e.Kind) + ": the payload is not a number; ignored");
    return false;
}

// Queue kinds that hand their payload to a window's behaviour while the window is shown. The window's
// class lists the method in its message table; until it is built the call reaches nothing.
enum class Arg : uint8_t { None, Table, Data };
struct Forward {
    int32_t kind;
    int window;
    const char* method;
    Arg arg;
};
constexpr Forward kForwards[] = {
    {0x0100, 3, "OpenDelayed", Arg::None},        {0x0101, 3, "RefreshDelayed", Arg::None},
    {0x0301, 1, "RefreshStats", Arg::None},
    {0x0200, 2, "ClearRows", Arg::None},          {0x0200, 2, "Rebuild", Arg::None},
    {0x0402, 46, "CloseTopLayer", Arg::None},     {0x0802, 8, "OnRankingPage", Arg::Data},
    {0x0807, 38, "ApplyListData", Arg::Table},    {0x0808, 38, "ApplyData", Arg::Table},
    {0x1601, 45, "ApplyEntryData", Arg::Table},   {0x1602, 45, "BuildRewardCells", Arg::Data},
    {0x1604, 45, "ApplyCountdownData", Arg::Table}, {0x1605, 45, "ShowData", Arg::Data},
    {0x1701, 79, "OnMountUpdate", Arg::None},
    // The tabbed window's host hands these to whichever of its panels is loaded.
    {0x8500, 6, "ForwardFourValueReply", Arg::Table}, {0x8501, 6, "ForwardRowNotice", Arg::Data},
    {0x8503, 6, "RefreshListPanels", Arg::None},   {0x8504, 6, "RefreshGridPanel", Arg::None},
    // The character window refreshes its values from the player record after the tabbed window.
    {0x8504, 1, "RefreshStats", Arg::None},
    {0x8505, 6, "ForwardGridDetail", Arg::Table},  {0x8506, 6, "ForwardRowReply", Arg::Table},
    {0x0E00, 68, "OnViewedData", Arg::Table},
    {0x1003, 19, "ApplyState", Arg::Table},       {0x1003, 20, "ApplyState", Arg::Table},
    {0x1004, 19, "FillGoods", Arg::None},         {0x1004, 20, "FillGoods", Arg::None},
    // The cost action window names the goods whose definitions came after its cells.
    {0x1004, 9, "FillNames", Arg::None},
    {0x1005, 19, "ApplyResult", Arg::Table},      {0x1005, 20, "ApplyResult", Arg::Table},
    // The four item category pages (windows 21 to 24).
    {0x1003, 21, "ShowItems", Arg::Table},        {0x1003, 22, "ShowItems", Arg::Table},
    {0x1003, 23, "ShowItems", Arg::Table},        {0x1003, 24, "ShowItems", Arg::Table},
    {0x1005, 21, "ApplyResult", Arg::Table},      {0x1005, 22, "ApplyResult", Arg::Table},
    {0x1005, 23, "ApplyResult", Arg::Table},      {0x1005, 24, "ApplyResult", Arg::Table},
};

// Kinds the intake produces that the interface leaves alone.
constexpr int32_t kIgnored[] = {0x0004, 0x0300, 0x0604, 0x0700, 0x0703, 0x0804, 0x0805, 0x0D02, 0x8400, 0x8401};

engine::MessageArg ForwardArg(const MessageEnvelope& e) {
    const Value& v = e.Data.AsValue();
    switch (v.GetKind()) {
        case Value::Kind::Table: return engine::MessageArg(v.AsTable());
        case Value::Kind::IntTable: return engine::MessageArg(v.AsIntTable());
        case Value::Kind::List: return engine::MessageArg(v.AsList());
        case Value::Kind::Text: return engine::MessageArg(v.AsText());
        case Value::Kind::Int32: return engine::MessageArg(v.AsInt32());
        case Value::Kind::UInt32: return engine::MessageArg(v.AsUInt32());
        default: return {};
    }
}

}  // namespace

bool MainUiManager::ForwardQueued(const MessageEnvelope& envelope) {
    bool known = false;
    for (const Forward& f : kForwards) {
        if (f.kind != envelope.Kind) continue;
        known = true;
        if (f.arg == Arg::Table && !envelope.Data.AsValue().AsTable()) {
            engine::Debug::LogWarning("interface queue " + KindText(envelope.Kind) + ": the payload is not a table; ignored");
            return true;
        }
        if (!WindowExists(f.window)) continue;
        if (f.arg == Arg::None)
            windows_[static_cast<size_t>(f.window)]->SendMessage(f.method);
        else
            windows_[static_cast<size_t>(f.window)]->SendMessage(f.method, ForwardArg(envelope));
    }
    if (known) return true;
    for (int32_t kind : kIgnored)
        if (kind == envelope.Kind) return true;
    return false;
}

std::string MainUiManager::AvatarRecordText() {
    auto session = Session();
    auto player = session ? session->Player.Get() : nullptr;
    return player ? player->ExtraTextH.Get() : std::string();
}

void MainUiManager::OpenAvatarItemWindow() {
    if (!GuardA() || !GuardB()) return;
    if (kept_[64] || WindowExists(64)) {
        if (WindowExists(64)) windows_[64]->SendMessage("Refresh");
        return;
    }
    if (AvatarRecordText().empty()) return;
    CloseCurrentWindow(true);
    if (Frame) {
        Frame->SetLayout({0, -5, 1113, 675, 1000, 0, 0, 0, 0});
        Frame->Show(true, false, false);
    }
    if (LoadingIndicator) LoadingIndicator->SetActive(true);
    CloseBeforeLoad = true;
    LoadWindow(std::string(Window(64).name), OpenerFor(64), {});
}

void MainUiManager::OpenCostActionWindow(const MessageEnvelope& envelope) {
    if (!GuardA() || !GuardB()) return;
    auto table = envelope.Data.AsValue().AsTable();
    if (!table) return;
    auto load = [this](int32_t mode, const EnvelopeData& data) {
        CloseCurrentWindow(true);
        WorldState::CostWindowMode = mode;
        CloseBeforeLoad = true;
        LoadWindow(std::string(Window(9).name), OpenerFor(9), data);
    };
    // A list of one character's goods carries the character's id; a list sent by a message does not.
    if (!table->Contains(PayloadKey::CharacterId)) {
        if (WindowExists(9) && WorldState::CostWindowMode == 2)
            windows_[9]->SendMessage("OnResult", table);
        else
            load(2, envelope.Data);
        return;
    }
    auto session = Session();
    const uint32_t owner = table->GetUInt32(PayloadKey::CharacterId);
    if (session && owner == static_cast<uint32_t>(session->ViewedCharacterId.load(std::memory_order_relaxed))) {
        if (WindowExists(9) && WorldState::CostWindowMode == 0)
            windows_[9]->SendMessage("OnResult", table);
        else
            load(0, envelope.Data);
    } else if (!(Tasks && Tasks->TradingLinkFollowed())) {
        load(1, envelope.Data);
    } else if (!WindowExists(66)) {
        CloseCurrentWindow(true);
        if (Frame) {
            Frame->SetLayout({0, -7, 1113, 680, 64, -531, 269, 1063, 608});
            Frame->Show(true, true, true);
        }
        if (LoadingIndicator) LoadingIndicator->SetActive(true);
        CloseBeforeLoad = true;
        LoadWindow(std::string(Window(66).name), OpenerFor(66), EnvelopeData(Value::UInt32(owner)));
    }
}

engine::Coroutine MainUiManager::EntryCommandRoutine() {
    co_await engine::WaitForSeconds{2.0f};
    if (auto session = Session()) session->SendTextCommand(EntryCommand, "", EntryCommandTail);
}

engine::Coroutine MainUiManager::RetryCommandRoutine() {
    co_await engine::WaitForSeconds{30.0f};
    SendRetryCommand();
}

void MainUiManager::HandleQueuedMessage(const MessageEnvelope& envelope) {
    int32_t value = 0;
    switch (envelope.Kind) {
        case 0x0000:
            if (!ReadInt(envelope, value)) return;
            if (value == 0) {
                if (FlowController) FlowController->OnConnected();
            }
            return;
        case 0x0001:
            if (!ReadInt(envelope, value)) return;
            if (value == 100) {
                if (FlowController) FlowController->RequestRoleList();
            } else if (value >= 101 && value <= 105) {
                OnMessage(0x1400, Value::Text(std::string(LoginFailedText)));
            } else if (value == 106) {
                OnMessage(0x1400, Value::Text(std::string(LoginRefusedText)));
            }
            return;
        case 0x0002:
            if (FlowController) FlowController->CloseWaiting = false;
            if (WindowExists(48)) return;
            WorldState::FlowStage = 0;
            EntryWaitTimer = 0;
            if (WorldState::ReloginPending) {
                if (FlowController) FlowController->NotifyWorldRoot();
            } else {
                if (GameGlobals::WorldRoot) GameGlobals::WorldRoot->SendMessage(WorldRootEnterMessage);
                OnMessage(0x2003);
                OnMessage(0x1402);
            }
            return;
        case 0x0003:
            if (!ReadInt(envelope, value)) return;
            if (value == 100) {
                if (auto session = Session()) session->SendTwoTextValueRequest("", "", GameGlobals::TwoTextRequestValue);
                for (int id : {31, 32, 36, 33, 49, 48})
                    if (WindowExists(id)) DestroyWindow(id, true);
                WorldState::FlowStage = 0;
                // Entered: a reconnect under way is over. Left set, the next way back to the role screens
                // (the settings window's, which keeps the flag) would enter the old role unasked.
                WorldState::ReloginPending = false;
                EntryWaitTimer = 0;
                if (FlowController) FlowController->ShowPanels();
                OnMessage(0x2003);
                StopCoroutine("RetryCommandRoutine");
                if (FlowController) FlowController->Notices.clear();
                const bool hints = !engine::PlayerPrefs::HasKey(HudHintPrefKey) || engine::PlayerPrefs::GetInt(HudHintPrefKey) == 0;
                if (HudRoot) HudRoot->SendMessage(HudShowMessage, hints);
                if (TargetActionPanelObject) TargetActionPanelObject->SendMessage("RestartBlink");
                if (ShortcutBarRef) ShortcutBarRef->gameObject()->SendMessage("ResetSelectionMark");
                RequestProfessionMounts();
                if (OverlayPanel) OverlayPanel->Rebuild();
                if (DisplayOffsetsObject) DisplayOffsetsObject->SendMessage("RestartIfEmpty");
                if (MinimapObject) MinimapObject->SendMessage("StopCountdown");
                StartCoroutine("EntryCommandRoutine");
            } else if (value == 103) {
                WorldState::FlowStage = 5;
                RequestAccountRecheck();
            } else {
                ReturnToLogin(true);
            }
            return;
        case 0x0005:
            if (!ReadInt(envelope, value)) return;
            if (WindowExists(32) && value == 100) windows_[32]->SendMessage("OnRoleRemoved");
            return;
        case 0x0006:
            if (!ReadInt(envelope, value)) return;
            if (!WindowExists(33)) return;
            if (value == 100)
                windows_[33]->SendMessage("OnCreated");
            else
                windows_[33]->SendMessage("OnCreateFailed", value);
            return;
        case 0x0007: {
            if (WorldState::Hero) {
                if (HudObject) HudObject->SendMessage("Rebuild");  // the HUD bar collapses and locks again
                if (!WindowExists(37)) {
                    WorldState::FlowStage = 5;
                    RequestAccountRecheck();
                }
                return;
            }
            auto report = std::make_shared<MessageEnvelope>(envelope);
            report->Kind = 0x2000;
            if (WorldState::FlowStage == 0) {
                if (!WindowExists(31)) OnMessage(report);
            } else if (WorldState::FlowStage == 4) {
                DestroyWindow(33, false);
                engine::Resources::UnloadUnusedAssets();
                OnMessage(report);
            }
            return;
        }
        case 0x0102:
        case 0x0103: {
            if (!engine::PlayerPrefs::HasKey(PromptModePrefKey)) return;
            const bool textPrompt = envelope.Kind == 0x0102;
            auto table = envelope.Data.AsValue().AsTable();
            if (!textPrompt && !table) {
                engine::Debug::LogWarning("interface queue 0x0103: the payload is not a table; ignored");
                return;
            }
            const int prompt = textPrompt ? window_ids::TextPrompt : window_ids::ValuePrompt;
            if (engine::PlayerPrefs::GetInt(PromptModePrefKey) == 1) {
                if (WindowExists(prompt)) return;
                CloseBeforeLoad = false;
                LoadWindow(std::string(Window(prompt).name), OpenerFor(prompt), envelope.Data);
            } else if (textPrompt) {
                GameGlobals::ShowNotice(std::string(TextNoticePrefix) + envelope.Data.AsValue().AsText() + std::string(TextNoticeSuffix));
            } else {
                GameGlobals::ShowNotice(std::string(ValueNoticePrefix) + table->GetText(PayloadKey::Notice3F32Text) +
                                        std::string(ValueNoticeSuffix));
            }
            return;
        }
        case 0x0701:
        case 0x0704: {
            auto table = envelope.Data.AsValue().AsTable();
            if (!table) {
                engine::Debug::LogWarning("interface queue " + KindText(envelope.Kind) + ": the payload is not a table; ignored");
                return;
            }
            LastServerTime = base::UtcTicksNow();
            // Seconds since tick 0 (the year 1), cut to 32 bits as the server counts them.
            const auto seconds = static_cast<int32_t>(static_cast<uint32_t>((LastServerTime - TimeBase) / base::kTicksPerSecond));
            auto session = Session();
            auto player = session ? session->Player.Get() : nullptr;
            const int32_t offset = player ? static_cast<int32_t>(player->Value167) : 0;
            CountdownValue = static_cast<int32_t>(static_cast<uint32_t>(table->GetInt32(PayloadKey::Shared1)) -
                                                  static_cast<uint32_t>(seconds) - static_cast<uint32_t>(offset));
            const bool running = CountdownValue > 0;
            if (envelope.Kind == 0x0701) {
                if (TargetActionPanelObject) TargetActionPanelObject->SendMessage("ShowCountdownMarker", !running);
            } else {
                RefreshHeroNameplate();
            }
            if (WindowExists(47)) windows_[47]->SendMessage("SetRemainingTime", CountdownValue);
            if (WorldState::Hero) UpdateHeroMarker(running);
            return;
        }
        case 0x0810:
            if (WindowExists(9) && WorldState::CostWindowMode == 2)
                if (auto session = Session()) session->SendPlayerKeyedRequest(0);
            return;
        case 0x0702:
            if (auto table = envelope.Data.AsValue().AsTable()) ServerStateValue = table->GetInt32(PayloadKey::Notice3FB0);
            return;
        case 0x0A01:
            OpenAvatarItemWindow();
            return;
        case 0x0801:
        case 0x0B01: OpenCostActionWindow(envelope); return;
        case 0x0803:
            if (WindowExists(9) && WorldState::CostWindowMode == 2)
                if (auto table = envelope.Data.AsValue().AsIntTable()) windows_[9]->SendMessage("ApplyValues", table);
            return;
        case 0x0600:
        case 0x0601:
        case 0x0602:
        case 0x0603: {
            // The hero's name colour follows the group, with or without the group panel.
            if (envelope.Kind == 0x0603) RefreshHeroNameplate();
            // The group tabs live inside the group panel (window 10); each tab hears only its own names.
            if (!WindowExists(10)) return;
            engine::GameObject* panel = windows_[10].get();
            auto player = Session() ? Session()->Player.Get() : nullptr;
            const std::string group = player ? player->GroupName.Get() : std::string();
            if (envelope.Kind == 0x0600) panel->BroadcastMessage("OpenGroupList");
            if (envelope.Kind == 0x0601) panel->BroadcastMessage("RefreshGroup", group);
            if (envelope.Kind == 0x0602) {
                panel->BroadcastMessage("RebuildMembers", group);
                panel->BroadcastMessage("OpenApplicants", group);
            }
            if (envelope.Kind == 0x0603) panel->BroadcastMessage("RefreshGroupLabels", group);
            return;
        }
        case 0x1000:
        case 0x1002:
            // The activity window places new offers (0x1000) or restarts its countdown (0x1002) first.
            if (WindowExists(67)) windows_[67]->SendMessage(envelope.Kind == 0x1000 ? "RefreshIds" : "ApplyTimedEntries");
            // Activity data changed: the corner map recounts its badge and reads its feature flags.
            if (MinimapObject) {
                MinimapObject->SendMessage("RefreshActivityCountdowns");
                MinimapObject->SendMessage("ApplyFeatureFlags");
            }
            return;
        case 0x1001: {
            auto table = envelope.Data.AsValue().AsIntTable();
            if (!table) {
                engine::Debug::LogWarning("interface queue 0x1001: the payload is not a table; ignored");
                return;
            }
            // A return to login drops the table; the next marker makes it again.
            if (!MarkerTable) MarkerTable = std::make_shared<std::map<int32_t, int32_t>>();
            (*MarkerTable)[table->Get(PayloadKey::NoticeA)] = table->Get(PayloadKey::Shared7);
            if (MinimapObject) MinimapObject->SendMessage("RefreshActivityCountdowns");
            if (WindowExists(67)) windows_[67]->SendMessage("QueueMarkerIds");
            return;
        }
        case 0x0A00:
            // Another player's request: the target panel asks to accept or decline.
            if (TargetPanelObject && envelope.Data.AsValue().GetKind() == Value::Kind::Text)
                TargetPanelObject->SendMessage("OnTargetEvent", envelope.Data.AsValue().AsText());
            return;
        case 0x0E00:
            // The answer about a player also fills the target panel's own inspect window.
            ForwardQueued(envelope);
            if (TargetPanelObject && envelope.Data.AsValue().AsTable())
                TargetPanelObject->SendMessage("OnViewedData", engine::MessageArg(envelope.Data.AsValue().AsTable()));
            return;
        case 0x0F00:
            if (!ReadInt(envelope, value)) return;
            if (value == 100) OnMessage(0x1101);
            return;
        case 0x1100:
            if (!ReadInt(envelope, value)) return;
            if (value == 23) {
                // The location step waits until the command buttons (window 78) are gone.
                if (WindowExists(78))
                    LocationNoticePending = true;
                else
                    OnMessage(0x3504, {}, 0);
            } else if (value == 220) {
                OnMessage(0x1310);
            }
            return;
        case 0x1300:
            OnMessage(0x3701, envelope.Data);
            return;
        case 0x1200:
            ReturnToLogin(true);
            StartCoroutine(ShowDelayedNotice(envelope.Data.AsValue().AsText()));
            return;
        // The HUD pop-up controller's chat lines, announcements, value notices and picture events.
        case 0x0C00: case 0x0C01: case 0x0C02: case 0x0C03: case 0x0C04: case 0x0C05: case 0x0C06: case 0x0C08: case 0x0C09:
        case 0x0C10: {
            auto table = envelope.Data.AsValue().AsTable();
            if (!table) {
                engine::Debug::LogWarning("interface queue " + KindText(envelope.Kind) + ": the payload is not a table; ignored");
                return;
            }
            static const std::map<int32_t, const char*> methods{
                {0x0C00, "HandleCommand4"}, {0x0C01, "HandleCommand0"}, {0x0C02, "HandleCommand1"}, {0x0C03, "HandleCommand2"},
                {0x0C04, "HandleCommand3"}, {0x0C05, "HandleCommand5"}, {0x0C06, "HandleAnnouncement"}, {0x0C08, "HandleHeroValue"},
                {0x0C09, "HandleValueChange"}, {0x0C10, "HandlePictureEvent"}};
            if (HudPopupsObject) HudPopupsObject->SendMessage(methods.at(envelope.Kind), table);
            // A skill's new state: the bar redraws that skill's active effect.
            if (envelope.Kind == 0x0C10 && ShortcutBarRef) ShortcutBarRef->RefreshSkillSlot(table->GetInt32(PayloadKey::ActionA));
            // A hero value changed: the player bar's progress bar follows.
            if (envelope.Kind == 0x0C08 && scene_events::Seams().RefreshPlayerProgress) scene_events::Seams().RefreshPlayerProgress();
            // The event notice panel, for players above level 1.
            if (envelope.Kind == 0x0C06 && AuxPanel) {
                auto session = Session();
                auto player = session ? session->Player.Get() : nullptr;
                auto panel = AuxPanel->GetComponent<AuxInfoPanelBase>();
                if (player && player->Level.Get() > 1 && panel) panel->Show(table);
            }
            return;
        }
        case 0x0C07: return;
        // The timed event list: the unread count and its marker are the HUD controller's; the window
        // takes the list while it is open.
        case 0x1600: {
            auto list = envelope.Data.AsValue().AsList();
            if (!list) {
                engine::Debug::LogWarning("interface queue 0x1600: the payload is not a list; ignored");
                return;
            }
            if (WindowExists(45)) windows_[45]->SendMessage("SetRecords", list);
            if (HudPopupsObject) HudPopupsObject->SendMessage("CountUnreadEvents", list);
            return;
        }
        case 0x1603: {
            auto table = envelope.Data.AsValue().AsTable();
            if (!table) {
                engine::Debug::LogWarning("interface queue 0x1603: the payload is not a table; ignored");
                return;
            }
            if (HudPopupsObject) HudPopupsObject->SendMessage("AddUnreadEvent");
            if (WindowExists(45)) windows_[45]->SendMessage("ApplyListData", table);
            return;
        }
        case 0x0500:
            // The server's function command: banner, guide step or unlock, for the HUD's function bar.
            if (!envelope.Data.AsValue().AsTable()) return;
            if (HudObject) HudObject->SendMessage("ApplyServerCommand", engine::MessageArg(envelope.Data.AsValue().AsTable()));
            return;
        // The task panel's kinds: the task record, the talk table, the counter.
        case 0x8201:
        case 0x8300:
        case 0x0900:
            if (TaskManagerObject)
                TaskManagerObject->SendMessage(envelope.Kind == 0x8201   ? "ApplyTaskRecord"
                                               : envelope.Kind == 0x8300 ? "ApplyTalkMessage"
                                                                         : "ApplyCounter",
                                               std::make_shared<MessageEnvelope>(envelope));
            // The keyword grid shows the counter the task panel has just taken.
            if (envelope.Kind == 0x0900 && WindowExists(60)) windows_[60]->SendMessage("SetCountLabel");
            return;
        // The server's echoes of the player's own chat lines reach an open chat window only.
        case 0x1500: case 0x1501: case 0x1502: case 0x1503: case 0x1504: {
            if (!WindowExists(12)) return;
            const Value& v = envelope.Data.AsValue();
            if (envelope.Kind == 0x1504) {
                if (auto table = v.AsTable()) windows_[12]->SendMessage("AddPrivateEcho", table);
                return;
            }
            static constexpr const char* echoes[] = {"AddEchoChannel1", "AddEchoChannel4", "AddEchoChannel2", "AddEchoChannel3"};
            if (v.GetKind() == Value::Kind::Text && !v.AsText().empty())
                windows_[12]->SendMessage(echoes[envelope.Kind - 0x1500], v.AsText());
            return;
        }
        case 0x0809:
            // The draw board's data changed on the server: it asks again for its detail text.
            if (WindowExists(38)) SendOpenNotice(38);
            return;
        case 0x0D00: RouteWindowCommand(envelope); return;
        case 0x0400: RouteResourceCode(envelope); return;
        case 0x0401: NotifyImageReady(envelope); return;
        case 0x8006: ToggleScrollingBanner(envelope); return;
        case 0x8007: UpdateServerNoticeBar(); return;
        case 0x8008: TogglePersonalOverlay(envelope); return;
        // The batch result of the option grid, the tabbed window's tab 1 panel.
        case 0x8507:
            if (auto table = envelope.Data.AsValue().AsIntTable(); table && WindowExists(6))
                windows_[6]->BroadcastMessage("ApplyResult", table);
            return;
        case 0x0301:
            ForwardQueued(envelope);
            if (ShowNumberRoll)
                if (auto table = envelope.Data.AsValue().AsTable()) ShowNumberRoll(*this, table);
            return;
        case 0x8119:
            if (!ReadInt(envelope, value)) return;
            RefreshNameplate(static_cast<uint32_t>(value));
            return;
        default:
            if (ForwardQueued(envelope)) return;
            engine::Debug::Log("interface queue: kind " + KindText(envelope.Kind) + " has no handler; dropped");
            return;
    }
}
