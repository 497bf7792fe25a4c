// What the standard opener does for the little map family's windows: the item command grid (13) shows
// its content panel; the item entry list (62) gives the manager its open mode (its location step).
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
// Runs for window 13 through the wiring table below. If the lookup finds no panel of that name,
// the window is left as it is.
void WireItemGrid(MainUiManager&, int, engine::GameObject& window, const EnvelopeData&) {
    if (auto panel = window.transform()->Find(std::string(MainUiManager::ItemGridPanelName))) panel->gameObject()->SetActive(true);
}
// A value that is not an integer sets the mode to -1, so a mode left from an earlier opening does
// not survive. An integer is narrowed to 32 bits.
void WireItemEntryList(MainUiManager& manager, int, engine::GameObject&, const EnvelopeData& extra) {
    manager.LocationOpenMode = extra.AsValue().IsInteger() ? static_cast<int32_t>(extra.AsValue().AsInteger()) : -1;
}
}  // namespace

// Three tables are joined by the window number: the wiring functions, the window rows and the
// request rows. Changing a number means changing it in each table that has it, and for 51 also in
// SpinnerCellGridPanel::WindowId, from which that panel gets its command.
void DeclareLittleMapRoutes() {
    window_wiring::Declare("littlemap", {{13, &WireItemGrid}, {62, &WireItemEntryList}});
    using namespace window_table;
    DeclareWindows("littlemap", {
        {13, "ItemCommandGridWindow", "ItemCommandGridWindow", L::CurrentHiding, P::WindowRoot, {}, -1, false, true},
        {18, "CellListPanel", "CellListPanel", L::CurrentHiding, P::WindowRoot, {0, 0, -40}, 10, false, true, 1, true, false},
        {51, "SpinnerCellGridPanel", "SpinnerCellGridPanel", L::CurrentHiding, P::WindowRoot, {}, 17, false, true},
        {61, "ItemListOpener", "ItemListOpener", L::CurrentHiding, P::WindowRoot, {0, 0, -30}, 9, false, true},
        {62, "ItemEntryListWindow", "ItemEntryListWindow", L::CurrentHiding, P::WindowRoot, {0, 0, -30}, 16, true, true},
        {80, "ItemCommandButton", "ItemCommandButton", L::CurrentHiding, P::WindowRoot, {0, 0, -30}, 21},
    });
    // The second value of each row is the number of a window declared above, so 0x3502 goes with
    // window 61. Where a row names a second code near its end, that code is the first plus one, as
    // 0x1702 and 0x1703. The row of window 62 has zeros there instead, and it alone has
    // Carry::Param and Special::Location.
    DeclareRequests("littlemap", {
        {0x1702, 13, "ABWCGYFIKO", {0, 0, 1115, 681, 63, -532, 277, 218, 610}, 0, false, false, false, Carry::None, 0x1703, 'C'},
        {0x3502, 61, "ABWCGYFTIKO", {0, 0, 1146, 697, 85, -548, 263, 1096, 604}, 21, false, true, false, Carry::None, 0x3503, 'M'},
        {0x3504, 62, "WCGYFTIO", {0, 0, 994, 214, 64, -472, 43, 944, 142}, 0, false, false, false, Carry::Param, 0, 0, Special::Location},
        {0x3508, 18, "ABWCGYFTI", {0, 0, 1146, 697, 159, -548, 189, 1096, 530}, 39, false, true, false, Carry::None, 0x3509, 'M', Special::ScaleIn},
        {0x3521, 51, "ABWCGYFTIKO", {0, 0, 1146, 697, 90, -548, 258, 1096, 599}, 20, false, true, false, Carry::None, 0x3522, 'M'},
        {0x3D00, 80, "ABWCGYFTIKO", {0, 0, 1146, 697, 85, -548, 263, 1096, 604}, 21, false, true, false, Carry::None, 0x3D01, 'M', Special::None, 61},
    });
}
