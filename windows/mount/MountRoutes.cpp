// What the interface manager's queue hands the mount window (79): the mounts changed (0x1701).
#include <string>

#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/mount/MountLayouts.h"
#include "ui/WindowTable.h"

namespace {
// Whatever kind of payload came, ArgOf turns it into the argument of Open.
void WireOpenWithPayload(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("Open", window_wiring::ArgOf(extra));
}
// MountWindow::Open takes a string. A payload that is not text becomes an empty one, so the window
// still opens and lays out the ridden mount.
void WireMount(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    const Value& v = extra.AsValue();
    window.SendMessage("Open", v.GetKind() == Value::Kind::Text ? v.AsText() : std::string());
}
// The payload is dropped here: window 64 gets a bare Refresh and no data.
void WireAvatarItems(MainUiManager&, int, engine::GameObject& window, const EnvelopeData&) { window.SendMessage("Refresh"); }
}  // namespace

void DeclareMountRoutes() {
    using namespace queue_routes;
    // OnMountUpdate is found by this string, which must stay equal to the name registered in
    // MountWindow::DescribeMessages.
    Declare("mount", {{.kind = 0x1701, .step = 10, .window = 79, .method = "OnMountUpdate"}});
    // The ids here pair with the windows declared below.
    window_wiring::Declare("mount", {{77, &WireOpenWithPayload}, {78, &WireOpenWithPayload}, {79, &WireMount}, {64, &WireAvatarItems}});
    using namespace window_table;
    // The entry for 79 is positional, so its values depend on the field order of the struct; the
    // others name their fields.
    DeclareWindows("mount", {
        {.id = 64, .name = "AvatarItemWindow", .behaviour = "AvatarItemWindow", .load = L::Current, .parent = P::WindowRoot, .position = {0, 0, -10}, .kept = true, .guard = G::AskedUnlessKept},
        {.id = 77, .name = "ItemCommandListWindow", .behaviour = "ItemCommandListWindow", .load = L::Current, .parent = P::Frame, .position = {0, 0, -50}, .mode = 15, .kept = true, .guard = G::Flagged, .needsPayload = true},
        {.id = 78, .name = "CommandButtonPanel", .behaviour = "CommandButtonPanel", .load = L::Current, .parent = P::Frame, .position = {0, 0, -50}, .kept = true, .needsPayload = true},
        {79, "MountWindow", "MountWindow", L::CurrentHiding, P::Frame, {0, 0, -50}, -1, true, true},
    });
}
