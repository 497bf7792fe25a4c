// What the standard opener does for the system menu window (11): it becomes the root of the menu's
// pages, then opens.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
// Stores the window's transform before sending Open, so whatever runs on Open already finds
// SystemMenuRoot set.
void WireSystemMenu(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData&) {
    manager.SystemMenuRoot = engine::Ref<engine::Transform>(window.transform());
    window.SendMessage("Open");
}
}  // namespace

void DeclareShortcutRoutes() {
    // Id 11 ties the declarations together: it selects WireSystemMenu here, names the
    // SystemMenuWindow row and the host of the three pages below, and is the window of the 0x0A00
    // request.
    window_wiring::Declare("shortcut", {{11, &WireSystemMenu}});
    using namespace window_table;
    // Each id in this table also has a row in the request table, so a new page has to be entered
    // in both.
    DeclareWindows("shortcut", {
        {11, "SystemMenuWindow", "SystemMenuWindow", L::CurrentHiding, P::Frame, {}, -1, true},
        {41, "SettingsPage", "", L::Current, P::SystemMenu, {}},
        {.id = window_ids::SystemMenuPart1, .name = "SystemMenuPageOne", .load = L::None, .parent = P::SystemMenu, .menuSound = false, .guard = G::HostCurrent, .host = 11},
        {.id = window_ids::SystemMenuPart2, .name = "SystemMenuPageTwo", .load = L::None, .parent = P::SystemMenu, .menuSound = false, .guard = G::HostCurrent, .host = 11},
        {.id = window_ids::SystemMenuPart3, .name = "SystemMenuPageThree", .load = L::None, .parent = P::SystemMenu, .menuSound = false, .guard = G::HostCurrent, .host = 11},
    });
    // The second value of each row is a window id from the table above, and the later hex code is
    // the first plus one, as in 0x0A03 and 0x0A04. Only the row of window 11 brings a layout of
    // its own; the others pass NoLayout.
    DeclareRequests("shortcut", {
        {0x0A00, 11, "ABWCGFIKO", {0, 0, 1115, 668, 114, -532, 220, 1065, 546}, 0, false, false, false, Carry::None, 0x0A01, 'C'},
        {0x0A03, window_ids::SystemMenuPart1, "IKO", NoLayout, 0, false, false, false, Carry::None, 0x0A04, 'D'},
        {0x0A05, window_ids::SystemMenuPart2, "IKO", NoLayout, 0, false, false, false, Carry::None, 0x0A06, 'D'},
        {0x0A07, window_ids::SystemMenuPart3, "IKO", NoLayout, 0, false, false, false, Carry::None, 0x0A08, 'D'},
        {0x1026, 41, "WIKO", NoLayout, 0, false, false, false, Carry::None, 0x1027, 'D'},
    });
}
