// Local events of the stacked overlays (the toast stack and the spinner among them), the dialog windows
// of the login and entry screens, the prompt, banner and story panels, and the login steps that leave
// the game or arrive from the platform login.
#include <memory>
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/media/engine/AudioSource.h"
#include "protocol/KeyedTable.h"
#include "core/map/WorldState.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "ui/StartupFlowBase.h"

namespace {

// Keys of the verified account table the platform bridge posts with 0x1603.
constexpr std::string_view AccountKeyMember = "uid";
constexpr std::string_view AccountKeyToken = "sessionid";
constexpr std::string_view AccountKeyPid = "pid";

// A kind that needs a boxed bool; anything else is logged and the kind does nothing.
bool ReadBool(const MessageEnvelope& e, bool& out) {
    const Value& v = e.Data.AsValue();
    if (v.GetKind() != Value::Kind::Bool) {
        engine::Debug::LogWarning("interface local event " + KindText(e.Kind) + ": the payload is not a bool; ignored");
        return false;
    }
    out = v.AsBool();
    return true;
}

}  // namespace

void MainUiManager::DestroyPlain(int id) {
    if (!WindowExists(id)) return;
    engine::Object::Destroy(windows_[static_cast<size_t>(id)]);
    ClearSlot(id);
    engine::Resources::UnloadUnusedAssets();
}

void MainUiManager::OpenDialogKind(int id, const EnvelopeData& data) {
    if (WindowExists(id)) return;
    closedBeforeLanding_[static_cast<size_t>(id)] = false;
    // The dialogs this one replaces may not have landed yet: none may come up after this one.
    ReplaceLandingDialogs(id);
    DestroyWindow(CurrentDialogId, true);
    CurrentDialogId = id;
    LoadDialogWindow(id, data);
}

void MainUiManager::CloseDialogWithCover(int id) {
    if (!WindowExists(id)) {
        // Asked for and not there yet: the close holds for the bundle still on its way, or the dialog
        // would come up after it and stay (and a later open of the same kind would see it and do nothing).
        if (landing_[static_cast<size_t>(id)] == 0) return;
        closedBeforeLanding_[static_cast<size_t>(id)] = true;
        if (WindowExists(54)) windows_[54]->SetActive(false);
        return;
    }
    DestroyWindow(id, true);
    if (WindowExists(54)) windows_[54]->SetActive(false);
}

void MainUiManager::CleanUpPopups(bool value, bool clearAll, bool endEffectAndPicture) {
    if (clearAll && HudPopupsObject) HudPopupsObject->SendMessage("ClearAll");
    if (endEffectAndPicture) {
        if (WindowExists(26)) windows_[26]->SendMessage("PostDone", value);
        if (WindowExists(27)) windows_[27]->SendMessage("PostDone", value);
    }
    if (WindowExists(28)) {
        if (HudPopupsObject) HudPopupsObject->SendMessage("ClearQueues");
        windows_[28]->SendMessage("PostDone", value);
    }
    for (auto& entry : StackEntries)
        if (entry) engine::Object::Destroy(entry);
    StackEntries.clear();
    StackEntryPositions.clear();
    if (WindowExists(29)) windows_[29]->SendMessage("PostDone", value);
}

// The manager's own local events of the overlays, dialogs, prompts and panels: each kind's step, the
// window it acts on (0: none).
struct MainUiManager::LocalSteps {
    using Envelope = const MessageEnvelope&;
    // ---- Stacked overlays
    static void OpenOverlay(MainUiManager& m, int id, Envelope e) {
        m.CurrentOverlayId = id;
        m.OpenOverlayIds.push_back(id);
        m.LoadStackedOverlay(e.Data);
    }
    static void OpenOverlayOnce(MainUiManager& m, int id, Envelope e) {
        if (!m.WindowExists(id)) OpenOverlay(m, id, e);
    }
    static void OpenOrCloseOverlay(MainUiManager& m, int id, Envelope e) {
        if (!m.WindowExists(id)) OpenOverlay(m, id, e); else m.DestroyWindow(id, true);
    }
    static void OpenOrShowOverlay(MainUiManager& m, int id, Envelope e) {
        if (!m.WindowExists(id)) OpenOverlay(m, id, e); else m.windows_[static_cast<size_t>(id)]->SendMessage("Show", e.Data.AsValue().AsText());
    }
    static void OpenOrShowAndCloseOverlay(MainUiManager& m, int id, Envelope e) {
        if (!m.WindowExists(id)) {
            OpenOverlay(m, id, e);
        } else {
            m.windows_[static_cast<size_t>(id)]->SendMessage("Show", e.Data.AsValue().AsText());
            m.DestroyWindow(id, true);
        }
    }
    // A notice becomes a toast entry, posted by send-message like any producer would.
    static void NoticeToToast(MainUiManager&, int, Envelope e) {
        if (GameGlobals::UiRoot)
            GameGlobals::UiRoot->SendMessage(GameGlobals::LocalEventEntry, std::make_shared<MessageEnvelope>(0x1308, e.Data));
    }
    // ---- Closing
    static void Close(MainUiManager& m, int id, Envelope) { m.DestroyWindow(id, true); }
    static void CloseShown(MainUiManager& m, int id, Envelope) {
        if (m.WindowExists(id)) m.DestroyWindow(id, true);
    }
    // The payload's bool says whether the close unloads.
    static void CloseAsTold(MainUiManager& m, int id, Envelope e) {
        bool unload = false;
        if (ReadBool(e, unload)) m.DestroyWindow(id, unload);
    }
    static void CloseShownAsTold(MainUiManager& m, int id, Envelope e) {
        bool unload = false;
        if (m.WindowExists(id) && ReadBool(e, unload)) m.DestroyWindow(id, unload);
    }
    static void ClosePlain(MainUiManager& m, int id, Envelope) { m.DestroyPlain(id); }
    // ---- Dialog windows
    static void OpenDialog(MainUiManager& m, int id, Envelope e) { m.OpenDialogKind(id, e.Data); }
    static void CloseDialog(MainUiManager& m, int id, Envelope) { m.CloseDialogWithCover(id); }
    static void CloseDialogAndIndicator(MainUiManager& m, int id, Envelope) {
        if (m.LoadingIndicator) m.LoadingIndicator->SetActive(false);
        m.CloseDialogWithCover(id);
    }
    static void LoadDialogOnce(MainUiManager& m, int id, Envelope) {
        if (!m.WindowExists(id)) m.LoadDialogWindow(id, {});
    }
    static void CloseReturnBanner(MainUiManager& m, int id, Envelope e) {
        // The map is shown: a banner the return dialog still has to call would come up over it, and
        // while it stood a lost connection would go unheeded (a quick reconnect beats its half second).
        m.CancelInvoke("RequestReturnBanner");
        if (m.WindowExists(id)) {
            bool unload = false;
            if (!ReadBool(e, unload)) return;
            m.DestroyWindow(id, unload);
        }
        m.DestroyPlain(window_ids::ReturnDialog);
    }
    // ---- Leaving the game and arriving from the platform login
    static void LeaveToLogin(MainUiManager& m, int, Envelope e) {
        bool relogin = false;
        if (!ReadBool(e, relogin)) return;
        m.ReturnToLogin(relogin);
        m.CleanUpPopups(true, true, false);
    }
    static void Reconnect(MainUiManager& m, int, Envelope) {
        m.BeginReconnect();
        m.CleanUpPopups(true, true, true);
    }
    static void EndPopups(MainUiManager& m, int, Envelope e) {
        bool value = false;
        if (ReadBool(e, value)) m.CleanUpPopups(value, false, true);
    }
    static void TakePlatformAccount(MainUiManager& m, int id, Envelope e) {
        auto table = e.Data.AsValue().AsTable();
        if (!table || !table->Contains(AccountKeyMember) || !table->Contains(AccountKeyToken) || !table->Contains(AccountKeyPid)) {
            engine::Debug::LogWarning("interface local event 0x1603: the account table is incomplete; ignored");
            return;
        }
        if (m.FlowController)
            m.FlowController->SetAccountSelection("", table->GetText(AccountKeyMember), table->GetText(AccountKeyToken),
                                                  table->GetText(AccountKeyPid));
        m.LoginWindowMode = 1;
        if (!m.WindowExists(id)) m.LoadWindow(std::string(Window(id).name), m.OpenerFor(id), {});
    }
    static void RecheckAccount(MainUiManager& m, int, Envelope) { m.RequestAccountRecheck(); }
    // ---- Prompts, banner, slide-in, story and entry panels
    static void EndBanner(MainUiManager& m, int id, Envelope) {
        // The panel ended its own count; a newer limit still loading opens when it comes.
        const bool newer = m.OpenFlag(id) && m.bannerRequests_ > m.bannerOpened_;
        if (m.WindowExists(id)) m.windows_[static_cast<size_t>(id)]->SendMessage("DestroyHolder");
        m.DestroyPlain(id);
        if (newer) m.flags_[static_cast<size_t>(id)] = true;
    }
    static void Load(MainUiManager& m, int id, const EnvelopeData& data) {
        m.LoadWindow(std::string(Window(id).name), m.OpenerFor(id), data);
    }
    static void OpenOnce(MainUiManager& m, int id, Envelope e) {
        if (!m.WindowExists(id)) Load(m, id, e.Data);
    }
    static void OpenOnceAfterCurrent(MainUiManager& m, int id, Envelope e) {
        if (m.WindowExists(id)) return;
        m.CloseBeforeLoad = false;
        Load(m, id, e.Data);
    }
    static void OpenAfterCurrent(MainUiManager& m, int id, Envelope) {
        m.CloseBeforeLoad = false;
        Load(m, id, {});
    }
    static void CloseStory(MainUiManager& m, int id, Envelope) {
        if (!m.WindowExists(id)) return;
        m.StartCoroutine("OverlayCheckRoutine");
        m.RemoveStoryWindow();
        if (WorldState::DialogActive && WorldState::TaskAutoRun && m.Tasks) m.Tasks->FollowTrackedTask();
    }
};

bool MainUiManager::HandleLoginKind(const MessageEnvelope& envelope) {
    using S = LocalSteps;
    static constexpr LocalRoute kLocalRoutes[] = {
        // ---- The toast stack and the spinner
        {0x0C02, 0, &S::NoticeToToast},
        {0x1308, 30, &S::OpenOverlay},
        {0x1309, 30, &S::Close},
        {0x1310, 75, &S::OpenOverlayOnce},  // the pay confirmation
        {0x1312, 82, &S::Close},
        // ---- Overlays
        {0x1300, 27, &S::OpenOrCloseOverlay},
        {0x1301, 27, &S::Close},
        {0x1302, 26, &S::OpenOrShowOverlay},
        {0x1303, 26, &S::CloseAsTold},
        {0x1304, 28, &S::OpenOrCloseOverlay},
        {0x1305, 28, &S::Close},
        {0x1306, 29, &S::OpenOrShowAndCloseOverlay},
        {0x1307, 29, &S::Close},
        {0x1311, 75, &S::Close},
        // ---- Dialog windows
        {0x1400, 31, &S::OpenDialog},
        {0x1402, 32, &S::OpenDialog},
        {0x1404, 33, &S::OpenDialog},
        {0x1410, 36, &S::OpenDialog},
        {0x2000, 48, &S::OpenDialog},
        {0x2002, 49, &S::OpenDialog},
        {0x1401, 31, &S::CloseDialog},
        {0x1403, 32, &S::CloseDialogAndIndicator},
        {0x1405, 33, &S::CloseDialog},
        {0x1411, 36, &S::CloseDialog},
        {0x2001, 48, &S::CloseDialog},
        {0x1408, 0, nullptr},
        {0x1412, 37, &S::LoadDialogOnce},
        {0x1413, 37, &S::CloseReturnBanner},
        {0x1416, 54, &S::LoadDialogOnce},
        {0x1417, 54, &S::CloseShownAsTold},
        {0x2003, 49, &S::CloseShown},
        // ---- Leaving the game and arriving from the platform login
        {0x1600, 0, &S::LeaveToLogin},
        {0x1601, 0, &S::Reconnect},
        {0x1602, 0, &S::EndPopups},
        {0x1603, 54, &S::TakePlatformAccount},
        {0x2004, 0, &S::RecheckAccount},
        // ---- Prompts, banner, slide-in, story and entry panels
        {0x0104, window_ids::ValuePrompt, &S::ClosePlain},
        {0x0105, window_ids::TextPrompt, &S::ClosePlain},
        {0x1200, window_ids::ScrollingBanner, &S::EndBanner},
        {0x1201, window_ids::SlideIn, &S::OpenOnceAfterCurrent},
        {0x1202, window_ids::SlideIn, &S::ClosePlain},
        {0x1A00, window_ids::PlainOverlay, &S::OpenAfterCurrent},
        {0x1A01, window_ids::PlainOverlay, &S::ClosePlain},
        {0x3300, 55, &S::OpenOnce},
        {0x3301, 55, &S::CloseStory},
        // The greeting panel (56) and the pointer guide (57) open on the event before their closing one.
        {0x3302, 56, &S::OpenOnce},
        {0x3303, 56, &S::ClosePlain},
        {0x3304, 57, &S::OpenOnce},
        {0x3305, 57, &S::ClosePlain},
    };
    for (const LocalRoute& r : kLocalRoutes)
        if (r.kind == envelope.Kind) {
            if (r.step) r.step(*this, r.window, envelope);
            return true;
        }
    return false;
}
