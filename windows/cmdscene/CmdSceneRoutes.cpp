// What the standard opener does for the command scene family's windows: the function menu (16) opens
// with its request's payload, the cell page (52) takes its seconds, the command scene (70) shows its
// loading state.
#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/cmdscene/CmdSceneLayouts.h"

namespace {
void WireFunctionMenu(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("Open", window_wiring::ArgOf(extra));
}
void WireCellPage(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    if (extra.AsValue().IsInteger()) window.SendMessage("SetSeconds", static_cast<int32_t>(extra.AsValue().AsInteger()));
}
void WireCommandScene(MainUiManager&, int, engine::GameObject& window, const EnvelopeData&) { window.SendMessage("ShowLoading"); }
}  // namespace

void DeclareCmdSceneRoutes() {
    window_wiring::Declare("cmdscene", {{16, &WireFunctionMenu}, {52, &WireCellPage}, {70, &WireCommandScene}});
}
