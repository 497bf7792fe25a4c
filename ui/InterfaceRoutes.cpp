// What the interface manager's queue hands the interface's own goods showcase pages (19, 20): the
// goods state, the goods and the results (0x1003-0x1005), before the category pages and the cost window.
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/InterfaceLayouts.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"

namespace {
// The goods showcase pages open on their own lists.
void WireShowcase(MainUiManager&, int id, engine::GameObject& window, const EnvelopeData&) {
    window.SendMessage("Open", int32_t{id == 19 ? 130 : 120});
}
// The task panel window (a layout only) keeps the value its request carried.
void WireTaskPanel(MainUiManager&, int, engine::GameObject&, const EnvelopeData& extra) {
    if (extra.AsValue().IsInteger()) WorldState::TaskPanelValue = static_cast<int32_t>(extra.AsValue().AsInteger());
}
}  // namespace

void DeclareInterfaceRoutes() {
    using namespace queue_routes;
    std::vector<Route> routes;
    for (int page : {19, 20}) {
        routes.push_back({.kind = 0x1003, .step = page - 9, .window = page, .method = "ApplyState", .arg = Data, .payload = Payload::Table});
        routes.push_back({.kind = 0x1004, .step = page - 9, .window = page, .method = "FillGoods"});
        routes.push_back({.kind = 0x1005, .step = page - 9, .window = page, .method = "ApplyResult", .arg = Data, .payload = Payload::Table});
    }
    Declare("interface", std::move(routes));
    window_wiring::Declare("interface", {{19, &WireShowcase}, {20, &WireShowcase}, {65, &WireTaskPanel}});
}
