// What the interface manager's queue hands the player inspect window (68): the answer about a player
// (0x0E00), before the target panel's own inspect window takes it.
#include <memory>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "protocol/GameSession.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/target/TargetLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
// A player named by the envelope: the reply fills the window.
void WireInspect(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    auto envelope = extra.AsObject<MessageEnvelope>();
    auto session = session_view::Session();
    if (envelope && envelope->Param == 1 && session && envelope->Data.AsValue().GetKind() == Value::Kind::Text)
        session->SendCheckedTextRequest(envelope->Data.AsValue().AsText());
    if (envelope) window.SendMessage("Inspect", std::shared_ptr<MessageEnvelope>(envelope));
}
}  // namespace

void DeclareTargetRoutes() {
    using namespace queue_routes;
    Declare("target", {{.kind = 0x0E00, .step = 10, .window = 68, .method = "OnViewedData", .arg = Data, .payload = Payload::Table}});
    window_wiring::Declare("target", {{68, &WireInspect}});
    using namespace window_table;
    DeclareWindows("target", {
        {40, "MapWindow", "MapWindow", L::CurrentHiding, P::Frame, {}},
        {.id = 68, .name = "PlayerInspectWindow", .behaviour = "PlayerInspectWindow", .load = L::CurrentHiding, .parent = P::WindowRoot, .position = {5, 0, -10}, .kept = true, .guard = G::AskedUnlessKept},
    });
    DeclareRequests("target", {
        {0x0F03, 68, "ABWCGFIKO", {0, -5, 800, 675, 1000, 0, 0, 0, 0}, 0, true, false, false, Carry::Envelope, 0x0F04, 'E'},
        {0x1024, 40, "ABWCGFIKO", {0, -7, 1115, 668, 105, -532, 222, 1065, 555}, 0, false, false, false, Carry::Data, 0x1025, 'C'},
    });
}
