/*
 * Connects the mount windows to the rest of the interface: it declares their routes, gives the
 * main interface its number roll function and registers each behaviour class with the layout
 * registry.
 */
#include "windows/mount/MountLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"
#include "windows/mount/AvatarItemWindow.h"
#include "windows/mount/CommandButtonPanel.h"
#include "windows/mount/CountdownChoicePanel.h"
#include "windows/mount/FrameBlinkAnimator.h"
#include "windows/mount/IntroPointerPanel.h"
#include "windows/mount/ItemCommandListWindow.h"
#include "windows/mount/MountListCell.h"
#include "windows/mount/MountWindow.h"
#include "windows/mount/NumberRollLabel.h"
#include "windows/mount/OverlayComponents.h"

void RegisterMountLayouts() {
    DeclareMountRoutes();
    MainUiManager::ShowNumberRoll = &NumberRollLabel::Show;
    // One class stands for the whole set: once MountWindow is found, the registrations below are
    // skipped. The two steps above run on every call, so they must bear repeating. A new behaviour
    // class belongs below this check.
    if (UILayoutRegistry::FindBehaviour("MountWindow")) return;
    MountListCell::RegisterLayout();
    FrameBlinkAnimator::RegisterLayout();
    MountWindow::RegisterLayout();
    CountdownChoicePanel::RegisterLayout();
    CommandButtonPanel::RegisterLayout();
    NumberRollLabel::RegisterLayout();
    AvatarItemWindow::RegisterLayout();
    AmountSliderRelay::RegisterLayout();
    CommandListEntry::RegisterLayout();
    CommandGroupLine::RegisterLayout();
    CommandRewardCell::RegisterLayout();
    ItemCommandListWindow::RegisterLayout();
    IntroPointerPanel::RegisterLayout();
    WaitingOverlay::RegisterLayout();
    WelcomeScreen::RegisterLayout();
    SceneTagComponent::RegisterLayout();
}
