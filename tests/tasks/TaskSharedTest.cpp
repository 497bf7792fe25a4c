// The task panel's shared fields after the teardown's reset: what a scene left in them, written through
// the names the code uses, is gone from every field, and the skill labels fill again on demand.
#include <gtest/gtest.h>

#include <array>

#include "tasks/FunctionMenuBar.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/PlayerContext.h"
#include "tasks/ScreenFitController.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTrackerWindow.h"

namespace {

TEST(TaskSharedReset, EveryFieldGoesBackToItsValueAtLoad) {
    PlayerContext::FillLabelMap();
    TaskManager::AwaitingFirstAction = false;
    TaskManager::PickupSwitches = {false, true, false};
    TaskManager::LinkPending = true;
    TaskTrackerWindow::SelectedName = "The lost ring";
    ScreenFitController::SideFlag = false;
    HudOverlayPanel::BarState = 1;
    FunctionMenuBar::State = FunctionMenuBar::Shown;
    ASSERT_FALSE(TaskShared == TaskSharedFields{}) << "the names write the record";

    TaskManager::ResetShared();
    EXPECT_TRUE(TaskShared == TaskSharedFields{});
    // The values at load the panel starts from.
    EXPECT_TRUE(TaskManager::AwaitingFirstAction);
    EXPECT_EQ(TaskManager::PickupSwitches, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(ScreenFitController::SideFlag);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
    EXPECT_TRUE(PlayerContext::LabelMap.empty());
    EXPECT_EQ(PlayerContext::Label(100), "");
    PlayerContext::FillLabelMap();
    EXPECT_EQ(PlayerContext::LabelMap.size(), 39u) << "the labels fill again after the reset";
}

}  // namespace
