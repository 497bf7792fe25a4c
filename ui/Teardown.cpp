// Leaving the game screen: back to the login screen (kick, refused entry, failed re-check, the player's
// request) or back to the connect step with the account kept (a lost connection whose re-check
// succeeded). Each road dismantles the game screen: the interface and scene queues, the session, the
// hero and the map, the open windows, and at the end the assets nothing references any more.
#include <exception>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "protocol/GameSession.h"
#include "scene/DisplayPixesObject.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "ui/MainUiManager.h"
#include "ui/HudSeams.h"
#include "ui/StartupFlowBase.h"

namespace {

SceneController* FindSceneController() {
    if (GameGlobals::WorldRoot)
        if (auto scene = GameGlobals::WorldRoot->GetComponent<SceneController>()) return scene.get();
    auto scene = engine::GameObject::FindObjectOfType<SceneController>();
    return scene.get();
}

void StopSource(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Stop();
}

}  // namespace

// ---- Shared steps

void MainUiManager::ClearInterfaceQueue() {
    try {
        Queue->Clear();
    } catch (...) {
        engine::Debug::LogException("clearing the interface queue", std::current_exception());
    }
    if (SceneController* scene = FindSceneController()) scene->SceneQueue->Clear();
}

void MainUiManager::HaltHero(bool clearNoticeFlag) {
    if (WorldState::Hero)
        if (auto* actor = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) actor->CancelActions();
    if (clearNoticeFlag) WorldState::MapSwitchNotice = false;
    // Travelling, the automatic step issued and blocked.
    WorldState::AutoTaskPending = false;
    WorldState::AutoFlagG = false;
    WorldState::AutoFlagE = false;
}

void MainUiManager::RemoveHero() {
    if (!WorldState::Hero) return;
    engine::Ref<DisplayPixesObject> hero = WorldState::Hero;
    hero->Release(true);
    if (hero) engine::Object::Destroy(hero->gameObject());
    // Destroyed objects compare as absent from here on.
    WorldState::Hero = nullptr;
}

void MainUiManager::CloseSession() {
    // Before the connect and after the close wait there is no session to close.
    if (auto session = GameGlobals::Session.Get()) session->Disconnect();
    GameGlobals::Session.Set(nullptr);
}

void MainUiManager::ResetZoom() {
    if (!WorldState::ScreenFitDone) return;
    StartupFlowBase::ZoomActive = false;
    if (engine::Camera* camera = UICamera::MainCamera()) camera->SetOrthographicSize(1);
}

void MainUiManager::ResetZoomAndSheets() {
    if (TargetPanelObject) TargetPanelObject->SetActive(false);
    if (WorldState::SharedSheetStore) {
        WorldState::SharedSheetStore->Clear();
        WorldState::SharedSheetStore.reset();
    }
    ResetZoom();
}

void MainUiManager::ResetPopups() {
    if (!HudPopups) return;
    HudPopups->ClearQueues();
    // The lines of the visit that ends would still show on the next one (for another account, too).
    HudPopups->DropMessageLines();
}

void MainUiManager::PurgeFixedWindows() {
    auto destroy = [this](int id) {
        if (!WindowExists(id)) return;
        engine::Object::Destroy(windows_[static_cast<size_t>(id)]);
        ClearSlot(id);
    };
    destroy(18);
    DestroyMapPanels();
    RestoreNoticeArea();
}

// The panels without an id that belong to the map shown: the scrolling banner (with the object its panel
// holds), the slide-in countdown, the server notice bar and the two prompts.
void MainUiManager::DestroyMapPanels() {
    if (WindowExists(window_ids::ScrollingBanner)) windows_[window_ids::ScrollingBanner]->SendMessage("DestroyHolder");
    for (int id : {window_ids::ScrollingBanner, window_ids::SlideIn, window_ids::SplitLabel, window_ids::ValuePrompt, window_ids::TextPrompt}) {
        if (!WindowExists(id)) continue;
        engine::Object::Destroy(windows_[static_cast<size_t>(id)]);
        ClearSlot(id);
    }
}

// The server has taken the hero off the map: what belongs to the map goes, and the tracked task is
// followed again once the pop-ups are idle.
void MainUiManager::LeaveMap() {
    CloseCurrentWindow(true);
    // Without its bar the notice area would stay hidden until the next notice.
    const bool noticeBar = WindowExists(window_ids::SplitLabel);
    DestroyMapPanels();
    if (noticeBar) RestoreNoticeArea();
    DestroyOverlays(false);
    if (AuxPanel && AuxPanel->activeSelf()) AuxPanel->SetActive(false);
    ResumeTaskPending = true;
}

void MainUiManager::RemoveStoryWindow() {
    if (!WindowExists(55)) return;
    engine::Object::Destroy(windows_[55]);
    ClearSlot(55);
    StopSource(OverlaySound);
}

// The return dialog that leads the reconnect roads. No window loads over the story window, so it goes
// first; otherwise the dialog, the banner and the entry windows behind it would never come up.
void MainUiManager::LoadReturnDialog() {
    RemoveStoryWindow();
    OnMessage(0x1412);
}

// The map, the talk follow-up, the queued action, the dialogue, the travel target and the task text.
void MainUiManager::ResetWorldFlags() {
    WorldState::SceneReady = false;
    WorldState::TalkRetryPending = false;
    WorldState::AutoActionValue = 0;
    WorldState::DialogActive = false;
    WorldState::PendingTargetKind = 0;
    WorldState::PendingTargetText.clear();
    WorldState::PendingTalkText.clear();
}

void MainUiManager::SwitchToLoginMusic() { KeepLoginMusic(); }

void MainUiManager::ResetMenu() {
    if (HudRoot && HudRoot->activeInHierarchy()) HudRoot->SendMessage("ResetMenuState");
    if (TaskManagerObject) TaskManagerObject->SendMessage("ClearCurrentTask");
}

void MainUiManager::ReleaseMapScene(bool unload, bool keepPending) {
    if (MinimapObject) MinimapObject->SendMessage("Reset");
    WorldState::ClearMap(unload);
    if (Tasks) Tasks->ClearCurrentTask();
    WorldState::ReleaseScene(unload);
    if (SceneController* scene = FindSceneController()) {
        if (!keepPending) scene->PendingEntityIds.clear();
        scene->ClearContainer();
    }
}

void MainUiManager::DestroyOverlays(bool allStackEntriesAtOnce) {
    const std::vector<int32_t> ids = std::move(OpenOverlayIds);
    OpenOverlayIds.clear();
    for (int32_t id : ids) {
        if (id == 30 && allStackEntriesAtOnce) {
            for (auto& entry : StackEntries)
                if (entry) engine::Object::Destroy(entry);
            StackEntries.clear();
            StackEntryPositions.clear();
        } else {
            DestroyWindow(id, true);
        }
    }
}

// Whatever the steps above did not name (a window opened by a feature built later) goes too: the login
// screen keeps only its own dialogs, the banner and the cover.
void MainUiManager::SweepGameWindows() {
    for (int id = 1; id < window_ids::SlotCount; ++id) {
        switch (id) {
            case 31: case 32: case 33: case 36: case 37: case 48: case 49: case 54: case window_ids::ReturnDialog: continue;
            default: break;
        }
        if (!WindowExists(id)) continue;
        engine::Object::Destroy(windows_[static_cast<size_t>(id)]);
        ClearSlot(id);
    }
    CurrentWindowId = 0;
    for (auto& entry : StackEntries)
        if (entry) engine::Object::Destroy(entry);
    StackEntries.clear();
    StackEntryPositions.clear();
}

void MainUiManager::DestroyEntryWindows() {
    if (WindowExists(53)) {
        DestroyWindow(53, false);
        ClearSlot(53);
    }
    for (int id : {56, 57}) {
        if (!WindowExists(id)) continue;
        engine::Object::Destroy(windows_[static_cast<size_t>(id)]);
        ClearSlot(id);
    }
}

void MainUiManager::RestoreNoticeArea() {
    if (NoticeAreaObject) NoticeAreaObject->SetActive(true);
    if (!TargetSubPanel) return;
    if (auto panel = TargetSubPanel->GetComponent<UIPanel>()) panel->SetAlpha(0);
    if (TargetPanelObject) TargetSubPanel->transform()->SetParent(TargetPanelObject->transform(), false);
    TargetSubPanel->transform()->SetLocalPosition({0, -374.67f, 0});
}

engine::Coroutine MainUiManager::ShowDelayedNotice(std::string text) {
    co_await engine::WaitForSeconds{1.0f};
    if (text.empty() || !FlowController) co_return;
    if (FlowController->StatusLabel) FlowController->StatusLabel->SetText(text);
    if (FlowController->StatusBox) FlowController->StatusBox->SetActive(true);
}

void MainUiManager::RemoveMarker(int32_t id) {
    if (MarkerTable) MarkerTable->erase(id);
    if (MinimapObject) MinimapObject->SendMessage("RefreshActivityCountdowns");
}

// ---- The roads

void MainUiManager::ReturnToLogin(bool relogin) {
    if (StartBackdrop) StartBackdrop->SetActive(true);
    if (DelayedPopup) DelayedPopup->StartReset();
    if (FlowController) FlowController->CloseWaiting = false;
    ResumeTaskPending = false;
    BannerTeardownMode = 1;
    LoginWindowMode = 1;
    OnMessage(0x1A01);
    if (MarkerTable) {
        MarkerTable->clear();
        MarkerTable.reset();
    }
    StopSource(MapMusic);
    ResetMenu();
    if (FlowController && FlowController->ReturnCover) FlowController->ReturnCover->SetActive(true);
    TearDownGame();
    if (ReloginPending) {
        ReloginPending = false;
        if (relogin) {
            engine::Ref<engine::GameObject> bridge = Bridge ? Bridge : engine::GameObject::Find(BridgeObjectName);
            if (bridge) bridge->SendMessage("Relogin");
        }
    }
}

void MainUiManager::TearDownGame() {
    ReloginPending = true;
    ResetPopups();
    ResetZoomAndSheets();
    HaltHero(false);
    if (TargetPanelObject) TargetPanelObject->SendMessage("DestroyObjects");
    ClearInterfaceQueue();
    WorldState::FlowStage = 0;
    WorldState::ReloginPending = false;
    if (WindowExists(50)) OnMessage(0x3101);
    CloseSession();
    RemoveHero();
    ReleaseMapScene(true, false);
    PurgeFixedWindows();
    DestroyOverlays(true);
    if (AuxPanel && AuxPanel->activeSelf()) AuxPanel->SetActive(false);
    WorldState::AutoPlayMode = 0;
    if (FlowController) FlowController->HidePanels();
    DestroyEntryWindows();
    OnMessage(1);
    WorldState::MapSwitchNotice = false;
    ResetWorldFlags();
    TaskManagerBase::LinkPending = true;
    CloseCurrentWindow(false);
    if (SecondaryHud && SecondaryHud->activeSelf()) SecondaryHud->SetActive(false);
    RemoveStoryWindow();
    SweepGameWindows();
    engine::Resources::UnloadUnusedAssets();
}

void MainUiManager::BeginReconnect() {
    if (FlowController) FlowController->CloseWaiting = false;
    ResumeTaskPending = false;
    BannerTeardownMode = 2;
    LoginWindowMode = 2;
    LoadReturnDialog();
    OnMessage(0x1A01);
    if (MarkerTable) {
        MarkerTable->clear();
        MarkerTable.reset();
    }
    StopSource(MapMusic);
    ResetMenu();
}

void MainUiManager::TearDownForRelogin() {
    if (StartBackdrop) StartBackdrop->SetActive(true);
    if (DelayedPopup) DelayedPopup->StartReset();
    OnMessage(0x1416);
    ResetZoomAndSheets();
    HaltHero(false);
    if (TargetPanelObject) TargetPanelObject->SendMessage("DestroyObjects");
    ClearInterfaceQueue();
    if (WindowExists(50)) OnMessage(0x3101);
    CloseSession();
    RemoveHero();
    PurgeFixedWindows();
    RemoveStoryWindow();
    DestroyOverlays(false);
    if (AuxPanel && AuxPanel->activeSelf()) AuxPanel->SetActive(false);
    ResetPopups();
    WorldState::MapSwitchNotice = false;
    WorldState::AutoPlayMode = 0;
    ReleaseMapScene(false, false);
    if (FlowController) FlowController->HidePanels();
    if (FlowController) FlowController->gameObject()->SendMessage("CheckNetworkAndStart");
    OnMessage(1);
    ResetWorldFlags();
    TaskManagerBase::LinkPending = true;
    DestroyEntryWindows();
    CloseCurrentWindow(false);
    if (SecondaryHud && SecondaryHud->activeSelf()) SecondaryHud->SetActive(false);
    SweepGameWindows();
    engine::Resources::UnloadUnusedAssets();
}

void MainUiManager::RequestAccountRecheck() {
    if (RecheckBusy) return;
    engine::Ref<engine::GameObject> bridge = Bridge ? Bridge : engine::GameObject::Find(BridgeObjectName);
    if (!bridge) {
        // Without the bridge nothing can confirm the account: the login screen is the safe way out.
        engine::Debug::LogWarning("account re-check: no platform bridge; back to the login screen");
        ReturnToLogin(true);
        return;
    }
    RecheckBusy = true;
    bridge->SendMessage("ConnectAgain");
}

void MainUiManager::OnRecheckResult(bool ok) {
    RecheckBusy = false;
    if (ok)
        ReconnectAfterRecheck();
    else
        ReturnToLogin(true);
}

void MainUiManager::ReconnectAfterRecheck() {
    if (WindowExists(49)) return;
    if (FlowController) FlowController->CloseWaiting = false;
    if (DelayedPopup) DelayedPopup->StartReset();
    ResumeTaskPending = false;
    WorldState::ReloginPending = true;
    BannerTeardownMode = 3;
    ResetZoom();
    if (DelayedPopup) DelayedPopup->Close();
    LoadReturnDialog();
    OnMessage(0x1A01);
    TearDownForReconnect();
    SwitchToLoginMusic();
    ResetMenu();
}

void MainUiManager::TearDownForReconnect() {
    OnMessage(0x1416);
    OnMessage(0x2002);
    HaltHero(true);
    ClearInterfaceQueue();
    for (int id : {32, 33})
        if (WindowExists(id)) {
            DestroyWindow(id, true);
            ClearSlot(id);
        }
    CloseSession();
    if (WindowExists(50)) OnMessage(0x3101);
    RemoveHero();
    PurgeFixedWindows();
    DestroyOverlays(false);
    if (AuxPanel && AuxPanel->activeSelf()) AuxPanel->SetActive(false);
    RemoveStoryWindow();
    ResetPopups();
    if (TargetPanelObject) TargetPanelObject->SendMessage("DestroyObjects");
    WorldState::AutoPlayMode = 0;
    ReleaseMapScene(false, true);
    if (FlowController) FlowController->HidePanels();
    TaskManagerBase::LinkPending = true;
    CloseCurrentWindow(false);
    if (SecondaryHud && SecondaryHud->activeSelf()) SecondaryHud->SetActive(false);
    DestroyEntryWindows();
    SweepGameWindows();
    if (FlowController) FlowController->gameObject()->SendMessage("CheckNetworkAndStart");
    OnMessage(1);
    ResetWorldFlags();
    engine::Resources::UnloadUnusedAssets();
}

void MainUiManager::ResetEntryAfterWait() {
    if (WindowExists(48) || WorldState::Hero) return;
    WorldState::MapSwitchNotice = false;
    if (FlowController) FlowController->CloseWaiting = false;
    SwitchToLoginMusic();
    ResetZoomAndSheets();
    if (WindowExists(49)) DestroyWindow(49, true);
    OnMessage(0x2000);
    RemoveStoryWindow();
    WorldState::AutoFlagG = false;
    WorldState::AutoFlagE = false;
    CloseCurrentWindow(true);
    if (TargetPanelObject) TargetPanelObject->SendMessage("DestroyObjects");
}
