#pragma once
// The task panel's shared fields, each with its value at load: the task manager's flags, the skill
// labels, the task list's selection, the display page's states, the function bar's and the menu bar's
// states. Each class names its fields as statics of its own, bound to this record;
// TaskManager::ResetShared() gives the whole record its initialisers again, so a field added here is
// reset with the others. A shared static declared in one of those classes instead would be missed.
// Main thread only.
#include <array>
#include <map>
#include <string>

// The function menu bar's states (FunctionMenuBar names them as its own).
namespace function_menu_bar {
enum States : int { Waiting = 0, GivingWay = 1, Shown = 2, Idle = 3 };
}  // namespace function_menu_bar

struct TaskSharedFields {
    // ---- TaskManager
    bool AwaitingFirstAction = true;
    bool FollowRequested = false;
    bool WalkMarkerShown = false;
    bool TouchBlocked = false;
    bool PickupActive = false;
    // The map scene's flags (cleared by map entry and the hero's commands).
    bool LinkPending = false;
    bool ModelRefreshFlag = false;
    // The hero's pickup switches: 0 the four money goods, 1 item goods, 2 the goods of the fixed list.
    std::array<bool, 3> PickupSwitches{true, true, true};
    // ---- PlayerContext: the label of each skill id, filled once by FillLabelMap
    std::map<std::string, std::string> LabelMap;
    bool LabelMapFilled = false;
    // ---- TaskTrackerWindow: the selection the window and the task panel share: the main task is to be
    // selected at the next build, and the name and description of the task selected last.
    bool SelectMainPending = false;
    std::string SelectedName;
    std::string SelectedText;
    // ---- ScreenFitController
    // True corresponds to preference value 0 (option B), the default side.
    bool SideFlag = true;
    bool PanelShown = false;
    bool PanelRefresh = false;
    // ---- HudOverlayPanel: 0 collapsed, 1 expanded; read by the windows that keep clear of the bar.
    int BarState = 0;
    bool GuideActive = false;
    // ---- FunctionMenuBar: read by the target panel, the automatic-play panel, the corner map and the
    // HUD guide.
    int MenuBarState = function_menu_bar::Idle;

    bool operator==(const TaskSharedFields&) const = default;
};

// The one record (a reference to its member is constant-initialised: the classes' names for its fields
// are good before any start-up code runs).
inline TaskSharedFields TaskShared{};
