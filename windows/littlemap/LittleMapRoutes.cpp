// What the standard opener does for the little map family's windows: the item command grid (13) shows
// its content panel; the item entry list (62) gives the manager its open mode (its location step).
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/WindowWiring.h"
#include "windows/littlemap/LittleMapLayouts.h"

namespace {
void WireItemGrid(MainUiManager&, int, engine::GameObject& window, const EnvelopeData&) {
    if (auto panel = window.transform()->Find(std::string(MainUiManager::ItemGridPanelName))) panel->gameObject()->SetActive(true);
}
void WireItemEntryList(MainUiManager& manager, int, engine::GameObject&, const EnvelopeData& extra) {
    manager.LocationOpenMode = extra.AsValue().IsInteger() ? static_cast<int32_t>(extra.AsValue().AsInteger()) : -1;
}
}  // namespace

void DeclareLittleMapRoutes() { window_wiring::Declare("littlemap", {{13, &WireItemGrid}, {62, &WireItemEntryList}}); }
