// What the interface manager's queue hands the tabbed window (6), whose host passes it to whichever of
// its panels is loaded: goods positions (0x0400: the four value panel lets go of its bonus goods first,
// the panels refresh last), the panels' replies (0x8500-0x8506) and the option grid's batch (0x8507).
#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/panels/PanelLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"
#include "windows/panels/CommandItemWindow.h"
#include "windows/widgets/ItemInfoPopup.h"

namespace {
// The command list selection of the request: -1 opens the first tab.
void WireTabbedHost(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData& extra) {
    if (manager.LoadingIndicator) manager.LoadingIndicator->SetActive(false);
    window.SendMessage("SetPendingCommandSelection",
                       extra.AsValue().IsInteger() ? static_cast<int32_t>(extra.AsValue().AsInteger()) : int32_t{-1});
}
// The command item window shows its requirements' goods in the interface's shared goods tip.
void WireCommandItem(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData&) {
    auto item = window.GetComponent<CommandItemWindow>();
    if (item && manager.ItemInfoPopupObject) item->InfoPopup = manager.ItemInfoPopupObject->GetComponent<ItemInfoPopup>();
}
}  // namespace

void DeclarePanelRoutes() {
    using namespace queue_routes;
    Declare("panels", {
        {.kind = 0x0400, .step = 10, .window = 6, .method = "OnBagPositionChanged", .arg = ItemPosition, .to = To::Broadcast,
         .payload = Payload::IntTable},
        {.kind = 0x0400, .step = 60, .window = 6, .method = "RefreshForPosition", .arg = ItemPosition, .payload = Payload::IntTable},
        {.kind = 0x8500, .step = 10, .window = 6, .method = "ForwardFourValueReply", .arg = Data, .payload = Payload::Table},
        {.kind = 0x8501, .step = 10, .window = 6, .method = "ForwardRowNotice", .arg = Data},
        {.kind = 0x8503, .step = 10, .window = 6, .method = "RefreshListPanels"},
        {.kind = 0x8504, .step = 10, .window = 6, .method = "RefreshGridPanel"},
        {.kind = 0x8505, .step = 10, .window = 6, .method = "ForwardGridDetail", .arg = Data, .payload = Payload::Table},
        {.kind = 0x8506, .step = 10, .window = 6, .method = "ForwardRowReply", .arg = Data, .payload = Payload::Table},
        {.kind = 0x8507, .step = 10, .window = 6, .method = "ApplyResult", .arg = Data, .when = HasIntTable, .to = To::Broadcast},
    });
    window_wiring::Declare("panels", {{6, &WireTabbedHost}, {59, &WireCommandItem}});
    using namespace window_table;
    DeclareWindows("panels", {
        {.id = 6, .name = "TabbedPanelHost", .behaviour = "TabbedPanelHost", .load = L::CurrentHiding, .parent = P::WindowRoot, .hidesIndicator = false},
        {59, "CommandItemWindow", "CommandItemWindow", L::CurrentHiding, P::WindowRoot, {0, 0, -10}, -1, true},
    });
    DeclareRequests("panels", {
        {0x0700, 6, "ABWCGYFIKO", {0, 0, 1115, 681, 126, -532, 214, 1065, 547}, 20, false, false, false, Carry::Param, 0x0701, 'C', Special::StoryCheck},
        {0x2101, 59, "ABWCGFIKO", {0, -5, 1136, 690, 1000, 0, 0, 0, 0}, 0, true, false, false, Carry::None, 0x2102, 'C'},
    });
}
