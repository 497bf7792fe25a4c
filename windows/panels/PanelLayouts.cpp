/*
 * Sets up the panels of this folder in one call, with a single registered behaviour standing for
 * the whole set.
 */
#include "windows/panels/PanelLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/panels/CommandItemWindow.h"
#include "windows/panels/CommandListItem.h"
#include "windows/panels/IconRelayCell.h"
#include "windows/panels/OptionListPanel.h"
#include "windows/panels/CommandListPanel.h"
#include "windows/panels/TabbedPanelHost.h"

void RegisterPanelLayouts() {
    DeclarePanelRoutes();
    // The routes are declared before this check, so a repeat call skips just the layout
    // registrations.
    if (UILayoutRegistry::FindBehaviour("TabbedPanelHost")) return;
    TabbedPanelHost::RegisterLayout();
    CommandListItem::RegisterLayout();
    CommandListPanel::RegisterLayout();
    IconRelayCell::RegisterLayout();
    CommandItemWindow::RegisterLayout();
    OptionListPanel::RegisterLayout();
}
