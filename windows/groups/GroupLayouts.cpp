/*
 * Registers the four group window classes with the layout loader; finding GroupListWindow already
 * there stands for all four, so a second call adds nothing.
 */
#include "windows/groups/GroupLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/groups/GroupListWindow.h"
#include "windows/groups/GroupManageWindow.h"
#include "windows/groups/GroupMemberListWindow.h"
#include "windows/groups/GroupRequestListWindow.h"

void RegisterGroupLayouts() {
    if (UILayoutRegistry::FindBehaviour("GroupListWindow")) return;
    GroupListWindow::RegisterLayout();
    GroupMemberListWindow::RegisterLayout();
    GroupManageWindow::RegisterLayout();
    GroupRequestListWindow::RegisterLayout();
}
