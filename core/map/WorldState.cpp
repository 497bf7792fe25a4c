/*
 * Publishes a loaded grid to the shared world record and the view.
 */
#include "core/map/WorldState.h"

#include "core/loading/MapGrid.h"
#include "core/map/MapView.h"
#include "platform/engine/Time.h"

void WorldState::ApplyMapRecord(const std::shared_ptr<MapGrid>& grid) {
    if (!grid) return;
    MapBlocked = grid->Blocked;
    MapOutsideValue = grid->OutsideValue;
    MapMarked = grid->Marked;
    // Without a view, the record is still updated.
    if (::MapView* view = MapView.get()) view->SetMapSize(grid);
    MapEnterTime = engine::Time::time();
}

// Assigning a fresh record also drops its shared pointers.
void WorldState::Reset() { Shared = {}; }
