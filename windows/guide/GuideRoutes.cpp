// What the standard opener does for the parameter text panel (39): it opens with its request's payload.
#include "platform/engine/GameObject.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/guide/GuideLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
// Forwards the request's payload to the window's own Open method by name, so renaming that method
// means changing this string too.
void WireParameterText(MainUiManager&, int, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("Open", window_wiring::ArgOf(extra));
}
}  // namespace

void DeclareGuideRoutes() {
    // Only window 39 needs a wiring step; 55, 56 and 57 take no payload here and appear in the
    // window table alone.
    window_wiring::Declare("guide", {{39, &WireParameterText}});
    using namespace window_table;
    DeclareWindows("guide", {
        {39, "ParameterTextPanel", "ParameterTextPanel", L::CurrentHiding, P::Frame, {0, 0, -80}},
        {55, "StoryWindow", "AudioStagePanel", L::Current, P::UpperRoot, {0, 0, -150}, -1, false, false, 1, true, false},
        {56, "IntroLinesPanel", "IntroLinesPanel", L::Current, P::UpperRoot, {0, 0, -150}, -1, false, false, 1, true, false},
        {57, "PointerGuidePanel", "PointerGuidePanel", L::Current, P::UpperRoot, {0, 0, -150}, -1, false, false, 1, true, false},
    });
    // Ties request 0x1022 to window 39; the row's Carry::Data goes with the wiring function above,
    // which hands the payload on.
    DeclareRequests("guide", {
        {0x1022, 39, "ABWCGFIKO", {0, -7, 951, 602, 64, -454, 232, 903, 530}, 0, false, false, false, Carry::Data, 0x1023, 'C'},
    });
}
