// Local events of the stacked overlays, the dialog windows of the login and entry screens, the prompt,
// banner and story panels, and the login steps that leave the game or arrive from the platform login.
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

bool MainUiManager::HandleLoginKind(const MessageEnvelope& envelope) {
    bool flag = false;
    auto openOverlay = [this, &envelope](int id) {
        CurrentOverlayId = id;
        OpenOverlayIds.push_back(id);
        LoadStackedOverlay(envelope.Data);
    };
    switch (envelope.Kind) {
        // ---- Overlays (0x1308 to 0x1312 and 0x0C02 are the toast stack's and the spinner's)
        case 0x1300:
            if (!WindowExists(27)) openOverlay(27); else DestroyWindow(27, true);
            return true;
        case 0x1301: DestroyWindow(27, true); return true;
        case 0x1302:
            if (!WindowExists(26)) openOverlay(26); else windows_[26]->SendMessage("Show", envelope.Data.AsValue().AsText());
            return true;
        case 0x1303:
            if (ReadBool(envelope, flag)) DestroyWindow(26, flag);
            return true;
        case 0x1304:
            if (!WindowExists(28)) openOverlay(28); else DestroyWindow(28, true);
            return true;
        case 0x1305: DestroyWindow(28, true); return true;
        case 0x1306:
            if (!WindowExists(29)) {
                openOverlay(29);
            } else {
                windows_[29]->SendMessage("Show", envelope.Data.AsValue().AsText());
                DestroyWindow(29, true);
            }
            return true;
        case 0x1307: DestroyWindow(29, true); return true;
        case 0x1311: DestroyWindow(75, true); return true;
        // ---- Dialog windows
        case 0x1400: OpenDialogKind(31, envelope.Data); return true;
        case 0x1402: OpenDialogKind(32, envelope.Data); return true;
        case 0x1404: OpenDialogKind(33, envelope.Data); return true;
        case 0x1410: OpenDialogKind(36, envelope.Data); return true;
        case 0x2000: OpenDialogKind(48, envelope.Data); return true;
        case 0x2002: OpenDialogKind(49, envelope.Data); return true;
        case 0x1401: CloseDialogWithCover(31); return true;
        case 0x1403:
            if (LoadingIndicator) LoadingIndicator->SetActive(false);
            CloseDialogWithCover(32);
            return true;
        case 0x1405: CloseDialogWithCover(33); return true;
        case 0x1411: CloseDialogWithCover(36); return true;
        case 0x2001: CloseDialogWithCover(48); return true;
        case 0x1408: return true;
        case 0x1412:
            if (!WindowExists(37)) LoadDialogWindow(37, {});
            return true;
        case 0x1413:
            // The map is shown: a banner the return dialog still has to call would come up over it, and
            // while it stood a lost connection would go unheeded (a quick reconnect beats its half second).
            CancelInvoke("RequestReturnBanner");
            if (WindowExists(37)) {
                if (!ReadBool(envelope, flag)) return true;
                DestroyWindow(37, flag);
            }
            DestroyPlain(window_ids::ReturnDialog);
            return true;
        case 0x1416:
            if (!WindowExists(54)) LoadDialogWindow(54, {});
            return true;
        case 0x1417:
            if (WindowExists(54) && ReadBool(envelope, flag)) DestroyWindow(54, flag);
            return true;
        case 0x2003:
            if (WindowExists(49)) DestroyWindow(49, true);
            return true;
        // ---- Leaving the game and arriving from the platform login
        case 0x1600:
            if (!ReadBool(envelope, flag)) return true;
            ReturnToLogin(flag);
            CleanUpPopups(true, true, false);
            return true;
        case 0x1601:
            BeginReconnect();
            CleanUpPopups(true, true, true);
            return true;
        case 0x1602:
            if (ReadBool(envelope, flag)) CleanUpPopups(flag, false, true);
            return true;
        case 0x1603: {
            auto table = envelope.Data.AsValue().AsTable();
            if (!table || !table->Contains(AccountKeyMember) || !table->Contains(AccountKeyToken) || !table->Contains(AccountKeyPid)) {
                engine::Debug::LogWarning("interface local event 0x1603: the account table is incomplete; ignored");
                return true;
            }
            if (FlowController)
                FlowController->SetAccountSelection("", table->GetText(AccountKeyMember), table->GetText(AccountKeyToken),
                                                    table->GetText(AccountKeyPid));
            LoginWindowMode = 1;
            if (!WindowExists(54)) LoadWindow(std::string(Window(54).name), OpenerFor(54), {});
            return true;
        }
        case 0x2004: RequestAccountRecheck(); return true;
        // ---- Prompts, banner, slide-in, story and entry panels
        case 0x0104: DestroyPlain(window_ids::ValuePrompt); return true;
        case 0x0105: DestroyPlain(window_ids::TextPrompt); return true;
        case 0x1200: {
            // The panel ended its own count; a newer limit still loading opens when it comes.
            const bool newer = OpenFlag(window_ids::ScrollingBanner) && bannerRequests_ > bannerOpened_;
            if (WindowExists(window_ids::ScrollingBanner)) windows_[window_ids::ScrollingBanner]->SendMessage("DestroyHolder");
            DestroyPlain(window_ids::ScrollingBanner);
            if (newer) flags_[window_ids::ScrollingBanner] = true;
            return true;
        }
        case 0x1201:
            if (!WindowExists(window_ids::SlideIn)) {
                CloseBeforeLoad = false;
                LoadWindow(std::string(Window(window_ids::SlideIn).name), OpenerFor(window_ids::SlideIn), envelope.Data);
            }
            return true;
        case 0x1202: DestroyPlain(window_ids::SlideIn); return true;
        case 0x1A00:
            CloseBeforeLoad = false;
            LoadWindow(std::string(Window(window_ids::PlainOverlay).name), OpenerFor(window_ids::PlainOverlay), {});
            return true;
        case 0x1A01: DestroyPlain(window_ids::PlainOverlay); return true;
        case 0x3300:
            if (!WindowExists(55)) LoadWindow(std::string(Window(55).name), OpenerFor(55), envelope.Data);
            return true;
        case 0x3301:
            if (!WindowExists(55)) return true;
            StartCoroutine("OverlayCheckRoutine");
            RemoveStoryWindow();
            if (WorldState::DialogActive && WorldState::TaskAutoRun && Tasks) Tasks->FollowTrackedTask();
            return true;
        // The greeting panel (56) and the pointer guide (57) open on the event before their closing one.
        case 0x3302:
        case 0x3304: {
            const int id = envelope.Kind == 0x3302 ? 56 : 57;
            if (!WindowExists(id)) LoadWindow(std::string(Window(id).name), OpenerFor(id), envelope.Data);
            return true;
        }
        case 0x3303: DestroyPlain(56); return true;
        case 0x3305: DestroyPlain(57); return true;
        default: return false;
    }
}
