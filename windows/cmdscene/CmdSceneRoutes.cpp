// What the standard opener does for the command scene family's windows: the function menu (16) opens
// with its request's payload, the cell page (52) takes its seconds, the command scene (70) shows its
// loading state.
#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/cmdscene/CmdSceneLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
void WireFunctionMenu(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("Open", window_wiring::ArgOf(extra));
}
// A payload that is not a whole number sends nothing, so the page keeps its own Seconds. The sent
// value lasts only while the page has no Manager, since its Tick otherwise replaces it with the
// corner map's countdown.
void WireCellPage(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    if (extra.AsValue().IsInteger()) window.SendMessage("SetSeconds", static_cast<int32_t>(extra.AsValue().AsInteger()));
}
void WireCommandScene(MainUiManager&, int, engine::GameObject& window, const EnvelopeData&) { window.SendMessage("ShowLoading"); }
}  // namespace

void DeclareCmdSceneRoutes() {
    // The keys are the window numbers used in the table below. The SplitLabel window is listed
    // there but has no route here.
    window_wiring::Declare("cmdscene", {{16, &WireFunctionMenu}, {52, &WireCellPage}, {70, &WireCommandScene}});
    using namespace window_table;
    DeclareWindows("cmdscene", {
        {16, "NpcFunctionMenu", "NpcFunctionMenu", L::Current, P::WindowRoot, {0, 0, -120}},
        {52, "CommandCellPage", "CommandCellPage", L::CurrentHiding, P::WindowRoot, {}, 20, false, true},
        {70, "CommandSceneWindow", "CommandSceneWindow", L::CurrentHiding, P::WindowRoot, {0, -25, 0}, 8, false, true},
        {.id = window_ids::SplitLabel, .name = "SplitLabelPanel", .behaviour = "SplitLabelPanel", .load = L::FlagOnly, .parent = P::UpperRoot, .opener = O::Overlay},
    });
    // Request 0x3523 opens window 52 with its data, which WireCellPage looks at for the seconds.
    // Request 0x3510 opens window 70 and carries nothing, which fits WireCommandScene ignoring its
    // payload.
    DeclareRequests("cmdscene", {
        {0x3510, 70, "ABWCGYFIKO", {0, 0, 1135, 670, 110, -542, 225, 1085, 552}, 0, false, false, false, Carry::None, 0x3511, 'M'},
        {0x3523, 52, "ABWCGYFTIKO", {0, 0, 816, 382, 65, -383, 126, 766, 309}, 0, false, false, false, Carry::Data, 0, 0},
    });
}
