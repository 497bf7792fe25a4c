// What the interface manager's queue hands the trade family's windows: the cost action window (9) its
// values while it shows the player-keyed list (0x0803) and the names of goods whose definitions came
// after its cells (0x1004); the keyword grid (60) the counter the task panel has just taken (0x0900).
// While the window shows the player-keyed list, a change of that list (0x0810) asks for it again. The
// sell dialog takes a goods position (0x0400) just before the manager's own step hands it to the pop-ups.
#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "protocol/GameSession.h"
#include "platform/engine/GameObject.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/trade/BagItemActionDialog.h"
#include "windows/trade/TradeLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
void WireCostAction(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("SetOwner", engine::Ref<MainUiManager>(&manager));
    window.SendMessage("Layout");
    window.SendMessage("OnResult", window_wiring::ArgOf(extra));
}
bool ShowsKeyedList(const MessageEnvelope&) { return WorldState::CostWindowMode == 2; }
void AskForKeyedList(MainUiManager&, const MessageEnvelope&) {
    if (auto session = session_view::Session()) session->SendPlayerKeyedRequest(0);
}
// The trading panel's sell dialog has no window slot of its own (no window 17 keeps it): it is the
// companion of that window's id, reached while it is shown.
void AttachSellDialog(MainUiManager& manager, const MessageEnvelope& envelope) {
    engine::GameObject* dialog = manager.Companion(BagItemActionDialog::KeeperWindowId);
    if (dialog && dialog->activeInHierarchy()) dialog->SendMessage("AttachBagRecords", queue_routes::ItemPositionOf(envelope));
}
}  // namespace

void DeclareTradeRoutes() {
    using namespace queue_routes;
    Declare("trade", {
        {.kind = 0x0803, .step = 10, .window = 9, .method = "ApplyValues", .arg = Data,
         .when = [](const MessageEnvelope& e) { return WorldState::CostWindowMode == 2 && HasIntTable(e); }},
        {.kind = 0x1004, .step = 20, .window = 9, .method = "FillNames"},
        {.kind = 0x0900, .step = 60, .window = 60, .method = "SetCountLabel"},
        {.kind = 0x0810, .step = OwnStep, .window = 9, .method = "", .when = ShowsKeyedList, .to = To::Hook, .hook = AskForKeyedList},
        {.kind = 0x0400, .step = OwnStep, .window = 0, .method = "", .to = To::Hook, .payload = Payload::IntTable, .hook = AttachSellDialog},
    });
    window_wiring::Declare("trade", {{9, &WireCostAction}});
    using namespace window_table;
    DeclareWindows("trade", {
        {9, "CostActionWindow", "CostActionWindow", L::CurrentHiding, P::UpperRoot, {0, 0, -100}, -1, false, false, 1, true, false},
        {60, "KeywordGridWindow", "KeywordGridWindow", L::CurrentHiding, P::WindowRoot, {}},
    });
    DeclareRequests("trade", {
        {0x0B00, 9, "ABWCKO", NoLayout, 0, false, false, false, Carry::Data, 0x0B01, 'C'},
        {0x3500, 60, "ABWCGFIKO", {0, -7, 1113, 730, 64, -520, 285, 1050, 648}, 0, false, false, false, Carry::Data, 0x3501, 'E'},
    });
}
