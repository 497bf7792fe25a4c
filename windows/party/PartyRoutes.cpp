// What the interface manager's queue hands the party family's windows: the text request window (3)
// opens and refreshes late (0x0100, 0x0101); the item preview (7) shows a goods position (0x0400); the
// timed action window (47) shows the countdown (0x0701, 0x0704); a server prompt (0x0102 text, 0x0103
// value) opens its prompt window (84, 83) or, in the other prompt mode, a notice. The family's windows
// and requests.
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "protocol/PayloadKeys.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/Value.h"
#include "protocol/records/InterPlayer.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/party/PartyLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
void WireTextRequest(MainUiManager&, int, engine::GameObject& window, const EnvelopeData&) {
    window.SendMessage("OpenDelayed");
    window.SendMessage("RefreshDelayed");
}
// A task that opened the window is followed again when it closes; then the remaining time is asked for.
void WireTimedAction(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    const Value& v = extra.AsValue();
    if (v.GetKind() == Value::Kind::Bool && v.AsBool()) window.SendMessage("SetResumeTask", true);
    auto session = session_view::Session();
    auto player = session ? session->Player.Get() : nullptr;
    if (session && player) session->SendPanelSelectValue2(player->Value100.Get());
}
engine::MessageArg Countdown(const MessageEnvelope&) { return engine::MessageArg(MainUiManager::CountdownValue); }
// Nothing before the player has chosen a prompt mode; mode 1 opens the prompt window (once), another
// mode shows the prompt's text as a notice.
void ShowPrompt(MainUiManager& manager, const MessageEnvelope& envelope) {
    using M = MainUiManager;
    if (!engine::PlayerPrefs::HasKey(M::PromptModePrefKey)) return;
    const bool textPrompt = envelope.Kind == 0x0102;
    auto table = envelope.Data.AsValue().AsTable();
    if (!textPrompt && !table) {
        engine::Debug::LogWarning("interface queue 0x0103: the payload is not a table; ignored");
        return;
    }
    const int prompt = textPrompt ? window_ids::TextPrompt : window_ids::ValuePrompt;
    if (engine::PlayerPrefs::GetInt(M::PromptModePrefKey) == 1) {
        if (manager.WindowExists(prompt)) return;
        manager.CloseBeforeLoad = false;
        manager.LoadWindow(std::string(Window(prompt).name), manager.OpenerFor(prompt), envelope.Data);
    } else if (textPrompt) {
        GameGlobals::ShowNotice(std::string(M::TextNoticePrefix) + envelope.Data.AsValue().AsText() +
                                std::string(M::TextNoticeSuffix));
    } else {
        GameGlobals::ShowNotice(std::string(M::ValueNoticePrefix) + table->GetText(PayloadKey::Notice3F32Text) +
                                std::string(M::ValueNoticeSuffix));
    }
}
}  // namespace

void DeclarePartyRoutes() {
    using namespace queue_routes;
    Declare("party", {
        {.kind = 0x0400, .step = 45, .window = 7, .method = "ShowCode", .arg = ItemPosition, .payload = Payload::IntTable},
        {.kind = 0x0100, .step = 10, .window = 3, .method = "OpenDelayed"},
        {.kind = 0x0101, .step = 10, .window = 3, .method = "RefreshDelayed"},
        // The countdown kinds: after the manager's own step has the remaining time, before the hero's marker.
        {.kind = 0x0701, .step = 55, .window = 47, .method = "SetRemainingTime", .arg = Countdown, .payload = Payload::Table},
        {.kind = 0x0704, .step = 55, .window = 47, .method = "SetRemainingTime", .arg = Countdown, .payload = Payload::Table},
        {.kind = 0x0102, .step = OwnStep, .window = 0, .method = "", .to = To::Hook, .hook = ShowPrompt},
        {.kind = 0x0103, .step = OwnStep, .window = 0, .method = "", .to = To::Hook, .hook = ShowPrompt},
    });
    window_wiring::Declare("party", {{3, &WireTextRequest}, {47, &WireTimedAction}});
    using namespace window_table;
    DeclareWindows("party", {
        {3, "StringRequestWindow", "StringRequestWindow", L::CurrentHiding, P::WindowRoot, {}},
        {7, "ItemPreviewWindow", "ItemPreviewWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true, true},
        {47, "MountActionPanel", "MountActionPanel", L::CurrentHiding, P::WindowRoot, {}},
        {.id = 75, .name = "ItemPopupSecond", .behaviour = "PayConfirmPopup", .load = L::Overlay, .parent = P::UpperRoot, .opener = O::Overlay, .destroy = D::Slot, .restacks = true},
        {.id = window_ids::ValuePrompt, .name = "ValuePromptPanel", .behaviour = "ValuePromptPanel", .load = L::FlagOnly, .parent = P::UpperRoot, .position = {0, 0, -150}, .opener = O::Overlay},
        {.id = window_ids::TextPrompt, .name = "TextPromptPanel", .behaviour = "TextPromptPanel", .load = L::FlagOnly, .parent = P::UpperRoot, .position = {0, 0, -150}, .opener = O::Overlay},
    });
    DeclareRequests("party", {
        {0x0100, 3, "ABWCGYFIKO", {0, 0, 1115, 668, 110, -532, 224, 1065, 550}, 0, false, false, false, Carry::None, 0x0101, 'C'},
        {0x0E00, 7, "ABWCGFIKO", {0, 0, 1111, 675, 104, -530, 233, 1061, 563}, 0, false, false, false, Carry::None, 0x0E01, 'C'},
        {0x1700, 47, "ABWCGFIKO", {0, 0, 1013, 606, 110, -532, 224, 1065, 550}, 0, true, false, false, Carry::Data, 0x1701, 'C'},
    });
}
