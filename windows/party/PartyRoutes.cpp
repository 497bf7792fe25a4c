// What the interface manager's queue hands the party family's windows: the text request window (3)
// opens and refreshes late (0x0100, 0x0101); the item preview (7) shows a goods position (0x0400).
#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "protocol/GameSession.h"
#include "protocol/Value.h"
#include "protocol/records/InterPlayer.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/party/PartyLayouts.h"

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
}  // namespace

void DeclarePartyRoutes() {
    using namespace queue_routes;
    Declare("party", {
        {.kind = 0x0400, .step = 45, .window = 7, .method = "ShowCode", .arg = ItemPosition, .payload = Payload::IntTable},
        {.kind = 0x0100, .step = 10, .window = 3, .method = "OpenDelayed"},
        {.kind = 0x0101, .step = 10, .window = 3, .method = "RefreshDelayed"},
    });
    window_wiring::Declare("party", {{3, &WireTextRequest}, {47, &WireTimedAction}});
}
