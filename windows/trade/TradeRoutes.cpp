// What the interface manager's queue hands the trade family's windows: the cost action window (9) its
// values while it shows the player-keyed list (0x0803) and the names of goods whose definitions came
// after its cells (0x1004); the keyword grid (60) the counter the task panel has just taken (0x0900).
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/trade/TradeLayouts.h"

namespace {
void WireCostAction(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("SetOwner", engine::Ref<MainUiManager>(&manager));
    window.SendMessage("Layout");
    window.SendMessage("OnResult", window_wiring::ArgOf(extra));
}
}  // namespace

void DeclareTradeRoutes() {
    using namespace queue_routes;
    Declare("trade", {
        {.kind = 0x0803, .step = 10, .window = 9, .method = "ApplyValues", .arg = Data,
         .when = [](const MessageEnvelope& e) { return WorldState::CostWindowMode == 2 && HasIntTable(e); }},
        {.kind = 0x1004, .step = 20, .window = 9, .method = "FillNames"},
        {.kind = 0x0900, .step = 60, .window = 60, .method = "SetCountLabel"},
    });
    window_wiring::Declare("trade", {{9, &WireCostAction}});
}
