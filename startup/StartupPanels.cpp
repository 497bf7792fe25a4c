#include "startup/StartupPanels.h"

#include "platform/ui/layout/UILayout.h"
#include "startup/CharacterCreatePanel.h"
#include "startup/ConnectFailedPanel.h"
#include "startup/RoleSelectPanel.h"

void RegisterStartupPanels() {
    RoleSelectPanel::RegisterLayout();
    CharacterCreatePanel::RegisterLayout();
    ConnectFailedPanel::RegisterLayout();
}
