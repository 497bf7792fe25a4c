/*
 * Drives the interface from two inputs: local events, which OnMessage handles at once, and queued
 * kinds, which wait until Update drains them. A queued kind runs through its declared routes in
 * step order, with the manager's own step and a late step slotted in between. The own steps answer
 * by raising local events, loading windows or sending messages by name to heads-up objects, which
 * are tested for null first. Awake publishes the interface root, fonts and zoom, and Start hands
 * over the resource settings. The login, role list and entry steps share the flow stage, the
 * relogin flag and the entry wait timer, which UpdateEntryWait watches each frame.
 */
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
    // The strings below are the names that senders use, and StartCoroutine and StopCoroutine
    // further down use them too. A changed string therefore has to be changed at its callers as
    // well; the compiler does not notice a mismatch.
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

// The shared flags of the heads-up bases, such as PopupBusy and LinkPending, are references into
// this object. Assigning a fresh value resets them all in place, without rebinding a reference.
void MainUiManager::ResetShared() { UiShared = {}; }

MainUiManager::MainUiManager() = default;

// From now on local events sent to the interface root reach OnMessage.
void MainUiManager::Awake() {
    // FontResources indexes this array, so it may name at most five fonts; a sixth needs another
    // slot here.
    std::shared_ptr<UIFont>* slots[] = {&GameGlobals::Font1, &GameGlobals::Font2, &GameGlobals::Font3, &GameGlobals::Font4,
                                        &GameGlobals::Font5};
    for (size_t i = 0; i < FontResources.size(); ++i) *slots[i] = engine::Resources::Load<UIFont>(FontResources[i]);
    GameGlobals::UiRoot = gameObject();
    GameGlobals::HudObject = HudObject;
    engine::Screen::SetSleepTimeout(-1);
    ApplyScaleAndZoom();
}

void MainUiManager::ApplyScaleAndZoom() {
    // This is height over width: 768 by 1024 gives 0.75 and counts as four by three, while 1080 by
    // 1920 gives 0.5625 and does not.
    const double ratio = static_cast<double>(engine::Screen::height()) / static_cast<double>(engine::Screen::width());
    const float r = static_cast<float>(ratio);
    const bool fourByThree = r > 0.73f && r < 0.78f;
    float scale = engine::PlayerPrefs::GetFloat(ScalePrefKey, 0.0f);
    // On a four-by-three screen a saved scale below 1.0, say 0.9, is treated like one that was
    // never saved.
    if (fourByThree && scale < 1.0f) scale = 0.0f;
    // On other screens a saved scale outside the limits changes nothing: CameraZoom keeps the
    // value it had.
    if (scale >= ScaleMin && scale <= ScaleMax) {
        WorldState::CameraZoom = scale;
    } else if (fourByThree) {
        // The limits move together with the default, so that the stored 1.2 lies inside them.
        ScaleMax = 1.3f;
        ScaleMin = 1.0f;
        WorldState::CameraZoom = 1.2f;
        engine::PlayerPrefs::SetFloat(ScalePrefKey, 1.2f);
    }
    WorldState::ScreenFitDone = true;
    // An assigned MainCamera without a camera component gives null here, with no fallback to the
    // main camera; the steps below allow for that.
    engine::Camera* camera = MainCamera ? MainCamera->GetComponent<engine::Camera>().get() : engine::Camera::main();
    float zoom = engine::PlayerPrefs::GetFloat(ZoomPrefKey, 0.0f);
    // The negated range test also catches a value that is not a number, as well as the 0 that
    // stands for nothing saved.
    if (!(zoom >= 0.2f && zoom <= 0.7f)) {
        // This works out as 280 divided by the screen height: 560 gives 0.5 and 1080 gives about
        // 0.26. The next line holds it between 0.2 and 0.7, so a height of 320, which gives 0.875,
        // ends at 0.7.
        zoom = 0.5f / ((static_cast<float>(engine::Screen::height()) / 7.0f) / 80.0f);
        zoom = std::min(0.7f, std::max(0.2f, zoom));
        engine::PlayerPrefs::SetFloat(ZoomPrefKey, zoom);
    }
    if (camera) camera->SetOrthographicSize(zoom);
    // The size is read back from the camera, so the factor matches what the camera really uses;
    // without a camera the computed zoom stands in.
    WorldState::ScreenFitFactor = camera ? camera->orthographicSize() : zoom;
    WorldState::CameraSize = WorldState::CameraZoom;
}

void MainUiManager::Start() {
    // Both settings are taken over here, so GameGlobals has to be filled before Start runs.
    ResourceLoader::RemoteBaseUrl = GameGlobals::ResourceBaseUrl;
    ResourceLoader::CacheDirectory = GameGlobals::LocalCacheFolder;
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
    // A reference that is already set wins. If the object lacks the component the reference stays
    // null, and ResumeTrackedTask then does not wait for pop-ups.
    if (!HudPopups && HudPopupsObject) HudPopups = HudPopupsObject->GetComponent<HudPopupsBase>();
    GameGlobals::ClickClip = ClickClip;
    GameGlobals::MenuClip = MenuClip;
}

void MainUiManager::Update() {
    // This comes before the queue is drained, so a resume requested by a message of this frame is
    // looked at in the next frame at the earliest.
    ResumeTrackedTask();
    ProcessMessages();
    UpdateFramePulse();
    UpdateEntryWait();
    // A request to show window 54 may come before the window exists; it stays pending and is tried
    // again each frame.
    if (LoginBaseShowPending && WindowExists(54)) {
        windows_[54]->SetActive(true);
        LoginBaseShowPending = false;
    }
}

// A conversation that waited for the pop-ups follows the tracked task once they are idle.
void MainUiManager::ResumeTrackedTask() {
    if (!ResumeTaskPending) return;
    // Switching the automatic run off while the conversation waits cancels the resume instead of
    // postponing it.
    if (!WorldState::TaskAutoRun) {
        ResumeTaskPending = false;
        return;
    }
    // The flag stays set here, so the check repeats each frame until the item list is empty and no
    // pop-up is busy.
    if (HudPopups && (!HudPopups->NewItemIds.empty() || HudPopupsBase::PopupBusy)) return;
    // There is one attempt: without a hero or a task manager nothing is followed, and the flag is
    // cleared all the same.
    if (WorldState::Hero && Tasks) Tasks->FollowTrackedTask();
    ResumeTaskPending = false;
}

void MainUiManager::UpdateFramePulse() {
    PulseTimer += engine::Time::deltaTime();
    if (PulseTimer < 0.01f) return;
    // The timer restarts from zero and drops the remainder, so a frame pulses at most once. At 60
    // frames a second each frame pulses; at 250 it takes three frames of 0.004 seconds. The
    // spinners' speed thus depends on the frame rate.
    PulseTimer = 0;
    if (Spinner1) Spinner1->transform()->Rotate({0, 0, 15});
    if (Spinner2) Spinner2->transform()->Rotate({0, 0, 8});
    if (LocationNoticePending && !WindowExists(78)) {
        // The flag, set by OwnLocationOrPay, is cleared before the event goes out, so a handler
        // that sets it again is not overruled.
        LocationNoticePending = false;
        OnMessage(0x3504, {}, 0);
    }
}

void MainUiManager::UpdateEntryWait() {
    // The wait counts only while a flow stage is set, window 49 is open and window 48 is not. One
    // frame in which this fails starts the count again from zero.
    if (WorldState::FlowStage != 0 && WindowExists(49) && !WindowExists(48)) {
        if (EntryWaitTimer < 20.0f) EntryWaitTimer += engine::Time::deltaTime();
        if (EntryWaitTimer >= 20.0f) {
            ResetEntryAfterWait();
            // With the timer back at zero, a state that still holds gets another full 20 seconds
            // before the next reset.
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
    // An exception ends here and is logged, so it does not unwind into the sender. OwnRoleList,
    // for example, can still raise its second event when the first one fails.
    try {
        HandleLocalMessage(*envelope);
    } catch (...) {
        engine::Debug::LogException("interface local event " + KindText(envelope->Kind), std::current_exception());
    }
}

void MainUiManager::OnMessage(int32_t kind, EnvelopeData data, int32_t param) {
    // The event is handled inside this call, not queued: when it returns, the handlers have run.
    OnMessage(std::make_shared<MessageEnvelope>(kind, std::move(data), param));
}

namespace {

using session_view::Session;

// A payload read as an int: boxed ints and bools; anything else is logged and skipped.
bool ReadInt(const MessageEnvelope& e, int32_t& out) {
    // On a payload of another type the output is left untouched and the result is false; the
    // callers below then return Stop, which skips the routes still to come.
    const Value& v = e.Data.AsValue();
    if (v.IsInteger()) {
        out = static_cast<int32_t>(v.AsInteger());
        return true;
    }
    engine::Debug::LogWarning("interface queue " + KindText(e.Kind) + ": the payload is not a number; ignored");
    return false;
}

// Kinds the intake produces that the interface leaves alone.
constexpr int32_t kIgnored[] = {0x0004, 0x0300, 0x0604, 0x0700, 0x0703, 0x0804, 0x0805, 0x0D02, 0x8400, 0x8401};

}  // namespace

std::string MainUiManager::AvatarRecordText() {
    // A missing session, a missing player and an empty record all come back as an empty string,
    // which OpenAvatarItemWindow takes as nothing to show.
    auto session = Session();
    auto player = session ? session->Player.Get() : nullptr;
    return player ? player->ExtraTextH.Get() : std::string();
}

void MainUiManager::OpenAvatarItemWindow() {
    if (!GuardA() || !GuardB()) return;
    // An open window is refreshed rather than loaded again. If only the kept_ entry is set, the
    // call ends without doing anything.
    if (kept_[64] || WindowExists(64)) {
        if (WindowExists(64)) windows_[64]->SendMessage("Refresh");
        return;
    }
    // This test comes before the current window is closed, so a player without a record keeps what
    // is on screen.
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
        // The mode is remembered so that a later answer can tell whether the open window shows its
        // sort of list: 0 for the viewed character, 1 for another character, 2 for a list without
        // a character.
        WorldState::CostWindowMode = mode;
        CloseBeforeLoad = true;
        LoadWindow(std::string(Window(9).name), OpenerFor(9), data);
    };
    // A list of one character's goods carries the character's id; a list sent by a message does not.
    if (!table->Contains(PayloadKey::CharacterId)) {
        // An open window of the same mode takes the new table in place. With mode 0 open, a list
        // without a character closes the window and loads it anew in mode 2.
        if (WindowExists(9) && WorldState::CostWindowMode == 2)
            windows_[9]->SendMessage("OnResult", table);
        else
            load(2, envelope.Data);
        return;
    }
    auto session = Session();
    const uint32_t owner = table->GetUInt32(PayloadKey::CharacterId);
    // Both ids are compared as unsigned 32-bit numbers, so an id above 2147483647 matches even
    // where it is held as a negative int. The relaxed load orders nothing else in the session;
    // just the id is read here.
    if (session && owner == static_cast<uint32_t>(session->ViewedCharacterId.load(std::memory_order_relaxed))) {
        if (WindowExists(9) && WorldState::CostWindowMode == 0)
            windows_[9]->SendMessage("OnResult", table);
        else
            load(0, envelope.Data);
    } else if (!(Tasks && Tasks->TradingLinkFollowed())) {
        // Unlike the other two modes, this one has no refresh in place: each list of another
        // character loads the window again.
        load(1, envelope.Data);
    } else if (!WindowExists(66)) {
        // The sell window is given the character's id, not the goods list. While window 66 is
        // already open, the list is dropped.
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
    // The session is fetched after the wait, because it may have gone or been replaced during the
    // two seconds.
    if (auto session = Session()) session->SendTextCommand(EntryCommand, "", EntryCommandTail);
}

engine::Coroutine MainUiManager::RetryCommandRoutine() {
    // OwnEnterAnswer stops this routine by name when entry succeeds, so no retry goes out if that
    // happens within the 30 seconds.
    co_await engine::WaitForSeconds{30.0f};
    SendRetryCommand();
}

void MainUiManager::HandleQueuedMessage(const MessageEnvelope& envelope) {
    using namespace queue_routes;
    const std::vector<Route> routes = For(envelope.Kind);
    // The payload is checked against all routes before the first one runs. One misfit drops the
    // whole message, own step included, so no window acts on half of it.
    for (const Route& route : routes)
        if (!PayloadFits(envelope, route.payload)) return;
    // The two flags make sure that the own step and the late step run at most once each, however
    // many routes the kind has.
    bool ownRan = false;
    bool lateRan = false;
    auto own = [&] {
        ownRan = true;
        return HandleOwnKind(envelope);
    };
    auto late = [&] {
        lateRan = true;
        return HandleOwnLateKind(envelope);
    };
    OwnResult result = OwnResult::NotMine;
    for (const Route& route : routes) {
        // The routes have to come in ascending step order for this to work. The own step runs just
        // before the first route above OwnStep: a route below it, the own step, then a route above
        // it. Stop ends the message and skips the remaining routes.
        if (!ownRan && route.step > OwnStep && (result = own()) == OwnResult::Stop) return;
        if (!lateRan && route.step > LateOwnStep) late();
        RunRoute(route, envelope);
    }
    // Reached with the own step still due when the kind has no routes or none of them lies above
    // OwnStep.
    if (!ownRan && (result = own()) == OwnResult::Stop) return;
    // The late step runs even if the own step has dealt with the kind; its answer matters only
    // where the own step did not claim it.
    if (!lateRan && late() && result == OwnResult::NotMine) result = OwnResult::Done;
    // A kind with routes counts as handled even when their windows were closed and nothing was
    // sent.
    if (!routes.empty() || result != OwnResult::NotMine) return;
    // These kinds are expected and end silently, so the log line below points to kinds that nobody
    // claims.
    for (int32_t kind : kIgnored)
        if (kind == envelope.Kind) return;
    engine::Debug::Log("interface queue: kind " + KindText(envelope.Kind) + " has no handler; dropped");
}

bool MainUiManager::PayloadFits(const MessageEnvelope& envelope, queue_routes::Payload payload) {
    using queue_routes::Payload;
    const Value& v = envelope.Data.AsValue();
    // The pointer stays null when the payload fits and otherwise names the wanted type for the
    // log. A new Payload value without a case here would pass as fitting.
    const char* expected = nullptr;
    switch (payload) {
        case Payload::Any: return true;
        case Payload::Number: expected = v.IsInteger() ? nullptr : "a number"; break;
        case Payload::Table: expected = v.AsTable() ? nullptr : "a table"; break;
        case Payload::IntTable: expected = v.AsIntTable() ? nullptr : "an integer table"; break;
        case Payload::List: expected = v.AsList() ? nullptr : "a list"; break;
    }
    if (!expected) return true;
    engine::Debug::LogWarning("interface queue " + KindText(envelope.Kind) + ": the payload is not " + expected + "; ignored");
    return false;
}

void MainUiManager::RunRoute(const queue_routes::Route& route, const MessageEnvelope& envelope) {
    using queue_routes::To;
    if (route.to == To::Hook) {
        // Window 0 means that the hook needs no open window. The route's own condition is asked
        // only after the window test.
        if ((route.window && !WindowExists(route.window)) || (route.when && !route.when(envelope)) || !route.hook) return;
        route.hook(*this, envelope);
        return;
    }
    if (!WindowExists(route.window) || (route.when && !route.when(envelope))) return;
    engine::GameObject* target = windows_[static_cast<size_t>(route.window)].get();
    if (route.to == To::Notice) {
        SendOpenNotice(route.window);
        return;
    }
    if (route.to == To::Companion) {
        // The lookup uses find, since indexing would add an empty entry for a window without a
        // companion.
        auto it = companions_.find(route.window);
        target = it != companions_.end() ? it->second.get() : nullptr;
        if (!target) return;
    }
    // The argument is built only now, after the window and condition tests, so the route's
    // function does not run for a message that is not sent.
    const engine::MessageArg arg = route.arg ? route.arg(envelope) : engine::MessageArg();
    if (route.to == To::Broadcast) {
        // Sending no argument and sending an empty one are different calls, so the choice follows
        // the route. FillGoods, for instance, takes none.
        if (route.arg) target->BroadcastMessage(route.method, arg); else target->BroadcastMessage(route.method);
    } else {
        if (route.arg) target->SendMessage(route.method, arg); else target->SendMessage(route.method);
    }
}

// ---- The manager's own step of each queue kind

MainUiManager::OwnResult MainUiManager::OwnConnected(const MessageEnvelope& envelope) {
    int32_t value = 0;
    if (!ReadInt(envelope, value)) return OwnResult::Stop;
    // Values other than 0 cause nothing here but still return Done, so the routes after this step
    // run.
    if (value == 0) {
        if (FlowController) FlowController->OnConnected();
    }
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnLoginAnswer(const MessageEnvelope& envelope) {
    int32_t value = 0;
    if (!ReadInt(envelope, value)) return OwnResult::Stop;
    // Code 100 leads on to the role list, 101 to 105 share one text and 106 has its own. Other
    // codes pass without a notice.
    if (value == 100) {
        if (FlowController) FlowController->RequestRoleList();
    } else if (value >= 101 && value <= 105) {
        OnMessage(0x1400, Value::Text(std::string(LoginFailedText)));
    } else if (value == 106) {
        OnMessage(0x1400, Value::Text(std::string(LoginRefusedText)));
    }
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnRoleList(const MessageEnvelope&) {
    // The flag is cleared even when window 48 is already open and the rest is skipped.
    if (FlowController) FlowController->CloseWaiting = false;
    if (WindowExists(48)) return OwnResult::Done;
    WorldState::FlowStage = 0;
    EntryWaitTimer = 0;
    // During a relogin the flow controller takes over and the usual entry events are not raised.
    // The flag stays set here; OwnEnterAnswer clears it once entry succeeds.
    if (WorldState::ReloginPending) {
        if (FlowController) FlowController->NotifyWorldRoot();
    } else {
        if (GameGlobals::WorldRoot) GameGlobals::WorldRoot->SendMessage(WorldRootEnterMessage);
        OnMessage(0x2003);
        OnMessage(0x1402);
    }
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnEnterAnswer(const MessageEnvelope& envelope) {
    int32_t value = 0;
    if (!ReadInt(envelope, value)) return OwnResult::Stop;
    if (value == 100) {
        if (auto session = Session()) session->SendTwoTextValueRequest("", "", GameGlobals::TwoTextRequestValue);
        // Each window is tested first, because which of them are open depends on the way the
        // player came in.
        for (int id : {31, 32, 36, 33, 49, 48})
            if (WindowExists(id)) DestroyWindow(id, true);
        WorldState::FlowStage = 0;
        // Entered: a reconnect under way is over. Left set, the next way back to the role screens
        // (the settings window's, which keeps the flag) would enter the old role unasked.
        WorldState::ReloginPending = false;
        // The stage and the timer are cleared together, so UpdateEntryWait does not carry on an
        // old count.
        EntryWaitTimer = 0;
        if (FlowController) FlowController->ShowPanels();
        OnMessage(0x2003);
        // The pending retry must not fire after a successful entry.
        StopCoroutine("RetryCommandRoutine");
        if (FlowController) FlowController->Notices.clear();
        // The value is true when nothing or 0 is saved; a saved 1 makes it false.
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
        // A stage other than 0 also arms UpdateEntryWait, which starts counting while window 49 is
        // open without window 48.
        WorldState::FlowStage = 5;
        RequestAccountRecheck();
    } else {
        ReturnToLogin(true);
    }
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnServerTime(const MessageEnvelope& envelope) {
    if (!PayloadFits(envelope, queue_routes::Payload::Table)) return OwnResult::Stop;
    auto table = envelope.Data.AsValue().AsTable();
    LastServerTime = base::UtcTicksNow();
    // Seconds since tick 0 (the year 1), cut to 32 bits as the server counts them.
    const auto seconds = static_cast<int32_t>(static_cast<uint32_t>((LastServerTime - TimeBase) / base::kTicksPerSecond));
    auto session = Session();
    auto player = session ? session->Player.Get() : nullptr;
    // Without a player the offset counts as 0, so a countdown value still results.
    const int32_t offset = player ? static_cast<int32_t>(player->Value167) : 0;
    // The subtraction is unsigned, so it wraps instead of overflowing, and the difference stays
    // right across the 32-bit cut. A target of 1000, 940 seconds and an offset of 10 give 50; a
    // target of 100 with seconds cut to -6 and no offset gives 106.
    CountdownValue = static_cast<int32_t>(static_cast<uint32_t>(table->GetInt32(PayloadKey::Shared1)) -
                                          static_cast<uint32_t>(seconds) - static_cast<uint32_t>(offset));
    // Kind 0x0701 shows the marker once the countdown is at or below zero; 0x0704 refreshes the
    // hero's nameplate instead.
    if (envelope.Kind == 0x0701) {
        if (TargetActionPanelObject) TargetActionPanelObject->SendMessage("ShowCountdownMarker", CountdownValue <= 0);
    } else {
        RefreshHeroNameplate();
    }
    // The families' countdown windows follow (window 47), then the hero's marker (the late step).
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnServerState(const MessageEnvelope& envelope) {
    if (auto table = envelope.Data.AsValue().AsTable()) ServerStateValue = table->GetInt32(PayloadKey::Notice3FB0);
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnAvatarItems(const MessageEnvelope&) {
    OpenAvatarItemWindow();
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnHeroName(const MessageEnvelope&) {
    // The hero's name colour follows the group, with or without the group panel.
    RefreshHeroNameplate();
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnActivityData(const MessageEnvelope&) {
    // Activity data changed: the corner map recounts its badge and reads its feature flags.
    if (MinimapObject) {
        MinimapObject->SendMessage("RefreshActivityCountdowns");
        MinimapObject->SendMessage("ApplyFeatureFlags");
    }
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnMarker(const MessageEnvelope& envelope) {
    auto table = envelope.Data.AsValue().AsIntTable();
    if (!table) {
        engine::Debug::LogWarning("interface queue 0x1001: the payload is not a table; ignored");
        // Done rather than Stop: the bad payload is logged, but routes declared for this kind
        // still get the message.
        return OwnResult::Done;
    }
    // A return to login drops the table; the next marker makes it again.
    if (!MarkerTable) MarkerTable = std::make_shared<std::map<int32_t, int32_t>>();
    (*MarkerTable)[table->Get(PayloadKey::NoticeA)] = table->Get(PayloadKey::Shared7);
    // The refresh comes after the table has been written, so the corner map finds the new value.
    if (MinimapObject) MinimapObject->SendMessage("RefreshActivityCountdowns");
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnPlayerRequest(const MessageEnvelope& envelope) {
    // Another player's request: the target panel asks to accept or decline.
    if (TargetPanelObject && envelope.Data.AsValue().GetKind() == Value::Kind::Text)
        TargetPanelObject->SendMessage("OnTargetEvent", envelope.Data.AsValue().AsText());
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnPlayerAnswer(const MessageEnvelope& envelope) {
    // The answer about a player also fills the target panel's own inspect window.
    if (TargetPanelObject && envelope.Data.AsValue().AsTable())
        TargetPanelObject->SendMessage("OnViewedData", engine::MessageArg(envelope.Data.AsValue().AsTable()));
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnStorageAnswer(const MessageEnvelope& envelope) {
    int32_t value = 0;
    if (!ReadInt(envelope, value)) return OwnResult::Stop;
    if (value == 100) OnMessage(0x1101);
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnLocationOrPay(const MessageEnvelope& envelope) {
    int32_t value = 0;
    if (!ReadInt(envelope, value)) return OwnResult::Stop;
    // Two values matter here: 23 starts the location step and 220 raises 0x1310. UpdateFramePulse
    // raises a postponed location step later.
    if (value == 23) {
        // The location step waits until the command buttons (window 78) are gone.
        if (WindowExists(78))
            LocationNoticePending = true;
        else
            OnMessage(0x3504, {}, 0);
    } else if (value == 220) {
        OnMessage(0x1310);
    }
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnEventText(const MessageEnvelope& envelope) {
    OnMessage(0x3701, envelope.Data);
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnSentBack(const MessageEnvelope& envelope) {
    // The return to login comes first, so the delayed notice starts after that call has done its
    // work.
    ReturnToLogin(true);
    StartCoroutine(ShowDelayedNotice(envelope.Data.AsValue().AsText()));
    return OwnResult::Done;
}

// The HUD pop-up controller's chat lines, announcements, value notices and picture events.
MainUiManager::OwnResult MainUiManager::OwnPopupLine(const MessageEnvelope& envelope) {
    // A payload that is not a table is logged and this step is skipped, yet Done lets the
    // remaining routes run.
    if (!PayloadFits(envelope, queue_routes::Payload::Table)) return OwnResult::Done;
    auto table = envelope.Data.AsValue().AsTable();
    static const std::map<int32_t, const char*> methods{
        {0x0C00, "HandleCommand4"}, {0x0C01, "HandleCommand0"}, {0x0C02, "HandleCommand1"}, {0x0C03, "HandleCommand2"},
        {0x0C04, "HandleCommand3"}, {0x0C05, "HandleCommand5"}, {0x0C06, "HandleAnnouncement"}, {0x0C08, "HandleHeroValue"},
        {0x0C09, "HandleValueChange"}, {0x0C10, "HandlePictureEvent"}};
    // The at call throws for a kind that is not in the map. A kind that kOwnRoutes sends to
    // OwnPopupLine or OwnSkillEvent therefore needs its method name above.
    if (HudPopupsObject) HudPopupsObject->SendMessage(methods.at(envelope.Kind), table);
    // A hero value changed: the player bar's progress bar follows.
    if (envelope.Kind == 0x0C08 && scene_events::Seams().RefreshPlayerProgress) scene_events::Seams().RefreshPlayerProgress();
    // The event notice panel, for players above level 1.
    if (envelope.Kind == 0x0C06 && AuxPanel) {
        auto session = Session();
        auto player = session ? session->Player.Get() : nullptr;
        // The panel is reached through its component and not by message name, since it is inactive
        // between notices.
        auto panel = AuxPanel->GetComponent<AuxInfoPanelBase>();
        if (player && player->Level.Get() > 1 && panel) panel->Show(table);
    }
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnSkillEvent(const MessageEnvelope& envelope) {
    // The pop-up controller gets the event first and its result is not needed: it is Done in each
    // case. A payload that is not a table has then been logged and is passed over below.
    OwnPopupLine(envelope);
    // A skill's new state: the bar redraws that skill's active effect.
    if (auto table = envelope.Data.AsValue().AsTable(); table && ShortcutBarRef)
        ShortcutBarRef->RefreshSkillSlot(table->GetInt32(PayloadKey::ActionA));
    return OwnResult::Done;
}

// Claims a kind without acting on it, so that HandleQueuedMessage does not log it as unhandled.
MainUiManager::OwnResult MainUiManager::OwnNothing(const MessageEnvelope&) { return OwnResult::Done; }

// The timed event list: the unread count and its marker are the HUD controller's; the window takes the
// list while it is open.
MainUiManager::OwnResult MainUiManager::OwnTimedEvents(const MessageEnvelope& envelope) {
    if (!PayloadFits(envelope, queue_routes::Payload::List)) return OwnResult::Done;
    if (HudPopupsObject) HudPopupsObject->SendMessage("CountUnreadEvents", envelope.Data.AsValue().AsList());
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnTimedEvent(const MessageEnvelope& envelope) {
    if (!PayloadFits(envelope, queue_routes::Payload::Table)) return OwnResult::Done;
    // Only the fact that an event arrived is passed on; its table is checked but not sent along.
    if (HudPopupsObject) HudPopupsObject->SendMessage("AddUnreadEvent");
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnServerCommand(const MessageEnvelope& envelope) {
    // The server's function command: banner, guide step or unlock, for the HUD's function bar.
    if (!envelope.Data.AsValue().AsTable()) return OwnResult::Done;
    if (HudObject) HudObject->SendMessage("ApplyServerCommand", engine::MessageArg(envelope.Data.AsValue().AsTable()));
    return OwnResult::Done;
}

// The task panel's kinds: the task record, the talk table, the counter.
MainUiManager::OwnResult MainUiManager::OwnTaskData(const MessageEnvelope& envelope) {
    // Kind 0x0900 takes the last branch. The envelope is copied into a shared one because this
    // step holds just a reference, while the message passes on a shared pointer.
    if (TaskManagerObject)
        TaskManagerObject->SendMessage(envelope.Kind == 0x8201   ? "ApplyTaskRecord"
                                       : envelope.Kind == 0x8300 ? "ApplyTalkMessage"
                                                                 : "ApplyCounter",
                                       std::make_shared<MessageEnvelope>(envelope));
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnNoticeBar(const MessageEnvelope&) {
    UpdateServerNoticeBar();
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnNumberRoll(const MessageEnvelope& envelope) {
    // ShowNumberRoll may be unset; the kind then counts as handled and nothing is shown.
    if (ShowNumberRoll)
        if (auto table = envelope.Data.AsValue().AsTable()) ShowNumberRoll(*this, table);
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::OwnNameplate(const MessageEnvelope& envelope) {
    int32_t value = 0;
    if (!ReadInt(envelope, value)) return OwnResult::Stop;
    // The payload was read as a signed number, and the cast restores the unsigned id: -1 becomes
    // 4294967295.
    RefreshNameplate(static_cast<uint32_t>(value));
    return OwnResult::Done;
}

MainUiManager::OwnResult MainUiManager::HandleOwnKind(const MessageEnvelope& envelope) {
    // A kind's step; or, for a step that is always done, the method it calls.
    struct OwnRoute {
        // A row sets either step or done. The second form lets methods that return nothing be
        // listed directly, without a wrapper that returns Done.
        int32_t kind;
        OwnResult (MainUiManager::*step)(const MessageEnvelope&);
        void (MainUiManager::*done)(const MessageEnvelope&) = nullptr;
    };
    static constexpr OwnRoute kOwnRoutes[] = {
        {0x0000, &MainUiManager::OwnConnected},
        {0x0001, &MainUiManager::OwnLoginAnswer},
        {0x0002, &MainUiManager::OwnRoleList},
        {0x0003, &MainUiManager::OwnEnterAnswer},
        {0x0701, &MainUiManager::OwnServerTime},
        {0x0704, &MainUiManager::OwnServerTime},
        {0x0702, &MainUiManager::OwnServerState},
        {0x0A01, &MainUiManager::OwnAvatarItems},
        {0x0801, nullptr, &MainUiManager::OpenCostActionWindow},
        {0x0B01, nullptr, &MainUiManager::OpenCostActionWindow},
        {0x0603, &MainUiManager::OwnHeroName},
        {0x1000, &MainUiManager::OwnActivityData},
        {0x1002, &MainUiManager::OwnActivityData},
        {0x1001, &MainUiManager::OwnMarker},
        {0x0A00, &MainUiManager::OwnPlayerRequest},
        {0x0E00, &MainUiManager::OwnPlayerAnswer},
        {0x0F00, &MainUiManager::OwnStorageAnswer},
        {0x1100, &MainUiManager::OwnLocationOrPay},
        {0x1300, &MainUiManager::OwnEventText},
        {0x1200, &MainUiManager::OwnSentBack},
        {0x0C00, &MainUiManager::OwnPopupLine},
        {0x0C01, &MainUiManager::OwnPopupLine},
        {0x0C02, &MainUiManager::OwnPopupLine},
        {0x0C03, &MainUiManager::OwnPopupLine},
        {0x0C04, &MainUiManager::OwnPopupLine},
        {0x0C05, &MainUiManager::OwnPopupLine},
        {0x0C06, &MainUiManager::OwnPopupLine},
        {0x0C08, &MainUiManager::OwnPopupLine},
        {0x0C09, &MainUiManager::OwnPopupLine},
        {0x0C10, &MainUiManager::OwnSkillEvent},
        {0x0C07, &MainUiManager::OwnNothing},
        {0x1600, &MainUiManager::OwnTimedEvents},
        {0x1603, &MainUiManager::OwnTimedEvent},
        {0x0500, &MainUiManager::OwnServerCommand},
        {0x8201, &MainUiManager::OwnTaskData},
        {0x8300, &MainUiManager::OwnTaskData},
        {0x0900, &MainUiManager::OwnTaskData},
        {0x0D00, nullptr, &MainUiManager::RouteWindowCommand},
        {0x0400, nullptr, &MainUiManager::RouteResourceCode},
        {0x0401, nullptr, &MainUiManager::NotifyImageReady},
        {0x8006, nullptr, &MainUiManager::ToggleScrollingBanner},
        {0x8007, &MainUiManager::OwnNoticeBar},
        {0x8008, nullptr, &MainUiManager::TogglePersonalOverlay},
        {0x0301, &MainUiManager::OwnNumberRoll},
        {0x8119, &MainUiManager::OwnNameplate},
    };
    // The first row that matches ends the search, so a second row for the same kind would not run.
    for (const OwnRoute& r : kOwnRoutes) {
        if (r.kind != envelope.Kind) continue;
        if (r.step) return (this->*r.step)(envelope);
        (this->*r.done)(envelope);
        return OwnResult::Done;
    }
    // NotMine is no error: the routes or the late step may still take the kind.
    return OwnResult::NotMine;
}

bool MainUiManager::HandleOwnLateKind(const MessageEnvelope& envelope) {
    if (envelope.Kind != 0x0701 && envelope.Kind != 0x0704) return false;
    // This reads the CountdownValue that OwnServerTime has just computed for the same message, so
    // it has to run after the own step. A value of 50 passes true, 0 passes false.
    if (WorldState::Hero) UpdateHeroMarker(CountdownValue > 0);
    // The kind counts as handled even when there is no hero to mark.
    return true;
}
