// What the standard opener does for the parameter text panel (39): it opens with its request's payload.
#include "platform/engine/GameObject.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/guide/GuideLayouts.h"

namespace {
void WireParameterText(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("Open", window_wiring::ArgOf(extra));
}
}  // namespace

void DeclareGuideRoutes() { window_wiring::Declare("guide", {{39, &WireParameterText}}); }
