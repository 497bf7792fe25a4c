// What the interface manager's queue hands the interface's own goods showcase pages (19, 20): the
// goods state, the goods and the results (0x1003-0x1005), before the category pages and the cost window.
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/InterfaceLayouts.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
// The goods showcase pages open on their own lists.
void WireShowcase(MainUiManager&, int id, engine::GameObject& window, const EnvelopeData&) {
    // Both showcase windows share this wiring, so the window id picks the page id: 19 opens page
    // 130 and 20 opens page 120. The braces keep the argument an int32_t, the type Open takes.
    window.SendMessage("Open", int32_t{id == 19 ? 130 : 120});
}
// The task panel window (a layout only) keeps the value its request carried.
void WireTaskPanel(MainUiManager&, int, engine::GameObject&, const EnvelopeData& extra) {
    // A payload that is not an integer leaves the value of the previous request in place.
    if (extra.AsValue().IsInteger()) WorldState::TaskPanelValue = static_cast<int32_t>(extra.AsValue().AsInteger());
}
}  // namespace

void DeclareInterfaceRoutes() {
    using namespace queue_routes;
    std::vector<Route> routes;
    // The step is the window id less 9, so window 19 gets step 10 and window 20 step 11. Both
    // pages listen to the same kinds, and RunRoute skips the one that is not open.
    for (int page : {19, 20}) {
        routes.push_back({.kind = 0x1003, .step = page - 9, .window = page, .method = "ApplyState", .arg = Data, .payload = Payload::Table});
        // FillGoods takes no parameter, so the route has no arg and RunRoute sends the message
        // without one.
        routes.push_back({.kind = 0x1004, .step = page - 9, .window = page, .method = "FillGoods"});
        routes.push_back({.kind = 0x1005, .step = page - 9, .window = page, .method = "ApplyResult", .arg = Data, .payload = Payload::Table});
    }
    Declare("interface", std::move(routes));
    window_wiring::Declare("interface", {{19, &WireShowcase}, {20, &WireShowcase}, {65, &WireTaskPanel}});
    using namespace window_table;
    // Windows 19 and 20 are two layouts driven by the same behaviour class. A row with an empty
    // behaviour name, such as 25 or 65, is a layout without a class of its own.
    DeclareWindows("interface", {
        {19, "GoodsShowcasePage", "GoodsShowcasePage", L::Current, P::UpperRoot, {0, 0, -110}, 0},
        {20, "GoodsShowcaseListPage", "GoodsShowcasePage", L::Current, P::UpperRoot, {0, 0, -110}},
        {25, "NoticeBoardWindow", "", L::Current, P::UpperRoot, {0, 0, -110}, -1, false, true},
        {42, "RewardPreviewWindow", "", L::Current, P::UpperRoot, {}, -1, false, false, 1, false},
        {.id = 53, .name = "EntryNoticeWindow", .load = L::Current, .parent = P::UpperRoot, .position = {0, 0, -200}, .menuSound = false,
         .destroy = D::Slot},
        {65, "TaskPanelWindow", "", L::CurrentHiding, P::UpperRoot, {0, 0, -50}, -1, false, false, 1.3f},
        {.id = 82, .name = "SpinnerOverlay", .behaviour = "SpinnerOverlay", .load = L::Current, .parent = P::UpperRoot, .opener = O::Overlay, .destroy = D::Slot, .restacks = true},
        {.id = window_ids::PlainOverlay, .name = "PlainOverlay", .load = L::None, .parent = P::UpperRoot, .position = {0, 0, -200}, .opener = O::Overlay},
    });
    // Window 65 is the one row with Carry::Data, because WireTaskPanel reads its integer from the
    // data that comes with the request.
    DeclareRequests("interface", {
        {0x1008, 20, "ABWCIKO", NoLayout, 0, false, false, false, Carry::None, 0x1009, 'C'},
        {0x1014, 19, "ABWCIKO", NoLayout, 0, false, false, false, Carry::None, 0x1015, 'M'},
        {0x1020, 25, "ABWCIKO", NoLayout, 0, false, false, false, Carry::None, 0x1021, 'C'},
        {0x1028, 42, "ABWCIKO", NoLayout, 0, false, false, false, Carry::None, 0x1029, 'C'},
        {0x3102, 53, "ABWCIKO", NoLayout, 0, false, false, false, Carry::None, 0x3103, 'C'},
        {0x3600, 65, "ABWCIKO", NoLayout, 0, false, false, false, Carry::Data, 0x3601, 'E'},
    });
}
