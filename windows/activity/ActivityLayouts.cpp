/*
 * Declares the routes on each call, then registers the three behaviours with the layout loader
 * unless the window's is already there.
 */
#include "windows/activity/ActivityLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/activity/ActivityCountdown.h"
#include "windows/activity/ActivityItem.h"
#include "windows/activity/ActivityWindow.h"

void RegisterActivityLayouts() {
    DeclareActivityRoutes();
    if (UILayoutRegistry::FindBehaviour("ActivityWindow")) return;  // once per run
    ActivityItem::RegisterLayout();
    ActivityCountdown::RegisterLayout();
    ActivityWindow::RegisterLayout();
}
