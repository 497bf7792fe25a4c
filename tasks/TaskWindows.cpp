/*
 * Calls the static RegisterLayout of six behaviour classes in turn; it keeps no state, and a new
 * class needs its own line here.
 */
#include "tasks/TaskWindows.h"

#include "tasks/FunctionMenuBar.h"
#include "tasks/GuidePointer.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/ScreenFitController.h"

void RegisterTaskWindows() {
    FunctionMenuBar::RegisterLayout();
    HudFunctionButton::RegisterLayout();
    LockedButtonNotice::RegisterLayout();
    GuidePointer::RegisterLayout();
    HudOverlayPanel::RegisterLayout();
    ScreenFitController::RegisterLayout();
}
