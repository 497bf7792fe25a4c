/*
 * Calls each start-up window class's own layout registration, then DeclareStartupRoutes, which
 * adds the message routes, window rows and request that refer to some of those classes by their
 * text names.
 */
#include "startup/StartupPanels.h"

#include "platform/ui/layout/UILayout.h"
#include "startup/CharacterCreatePanel.h"
#include "startup/ConnectFailedPanel.h"
#include "startup/InfoBanner.h"
#include "startup/NoticeBoard.h"
#include "startup/RoleSelectPanel.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupBackdrop.h"

void RegisterStartupPanels() {
    RoleSelectPanel::RegisterLayout();
    CharacterCreatePanel::RegisterLayout();
    ConnectFailedPanel::RegisterLayout();
    ServerListPanel::RegisterLayout();
    NoticeBoard::RegisterLayout();
    InfoBanner::RegisterLayout();
    StartupBackdrop::RegisterLayout();
    DeclareStartupRoutes();
}
