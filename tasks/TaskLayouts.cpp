#include "tasks/TaskLayouts.h"

#include "tasks/FunctionMenuBar.h"
#include "tasks/GuidePointer.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/PlayerContext.h"
#include "tasks/ScreenFitController.h"
#include "tasks/SkillPanel.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskRewardWindow.h"
#include "tasks/TaskTrackerWindow.h"

void RegisterTaskLayouts() {
    TaskManager::RegisterLayout();
    FunctionMenuBar::RegisterLayout();
    HudFunctionButton::RegisterLayout();
    LockedButtonNotice::RegisterLayout();
    GuidePointer::RegisterLayout();
    HudOverlayPanel::RegisterLayout();
    ScreenFitController::RegisterLayout();
    SkillPanel::RegisterLayout();
    TaskTrackerWindow::RegisterLayout();
    TaskRewardWindow::RegisterLayout();
}
