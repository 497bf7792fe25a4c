// What the interface manager's queue hands the activity window (67): it places new offers (0x1000) or
// restarts its countdown (0x1002) before the corner map recounts; it queues the marker ids (0x1001)
// after the manager noted the marker.
#include "platform/engine/GameObject.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/activity/ActivityLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
void WireActivity(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData&) {
    window.SendMessage("SetOwner", engine::Ref<MainUiManager>(&manager));
}
}  // namespace

void DeclareActivityRoutes() {
    using namespace queue_routes;
    Declare("activity", {
        {.kind = 0x1000, .step = 10, .window = 67, .method = "RefreshIds"},
        {.kind = 0x1002, .step = 10, .window = 67, .method = "ApplyTimedEntries"},
        {.kind = 0x1001, .step = 60, .window = 67, .method = "QueueMarkerIds"},
    });
    window_wiring::Declare("activity", {{67, &WireActivity}});
    using namespace window_table;
    DeclareWindows("activity", {
        {67, "ActivityWindow", "ActivityWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    });
    DeclareRequests("activity", {
        {0x1045, 67, "ABWCGFHIKO", {0, -40, 1113, 630, 1000, 0, 0, 0, 0}, 0, true, true, true, Carry::None, 0x1046, 'C'},
    });
}
