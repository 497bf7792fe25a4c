#pragma once
// The interface's shared fields, each with its value at load: the interface manager's values, the HUD
// seams' flags and the start-up flow's zoom. Each class names its fields as statics of its own, bound to
// this record; MainUiManager::ResetShared() gives the whole record its initialisers again, so a field
// added here is reset with the others. A shared static declared in one of those classes instead would
// be missed. Main thread only.
#include <cstdint>

struct UiSharedFields {
    // ---- MainUiManager
    int32_t CountdownValue = 0;
    // Remaining seconds of the player's privilege period; above 0 unlocks travel by request and the
    // automatic task continuation.
    int32_t PrivilegeSeconds = 0;
    int64_t TimeBase = 0;
    float ScaleMax = 1.3f;
    float ScaleMin = 0.8f;
    // ---- TaskManagerBase::LinkPending: set by the teardowns; the next link the player follows clears it
    bool TaskLinkPending = false;
    // ---- HudPopupsBase::PopupBusy: a new-item decision or pop-up is under way
    bool PopupBusy = false;
    // ---- HudOverlayBase: the expanded panel is shown; 1 while a step is pending
    bool OverlayExpanded = false;
    int32_t OverlayPendingState = 0;
    // ---- StartupFlowBase::ZoomActive: each frame eases the interface camera towards the chosen size
    bool ZoomActive = false;

    bool operator==(const UiSharedFields&) const = default;
};

// The one record (a reference to its member is constant-initialised: the classes' names for its fields
// are good before any start-up code runs).
inline UiSharedFields UiShared{};
