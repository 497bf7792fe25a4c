/*
 * Declares the family's routes and makes its behaviour classes known to the layout loader.
 */
#include "windows/party/PartyLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/party/ItemPreviewWindow.h"
#include "windows/party/PartyMemberWindow.h"
#include "windows/party/PartyPrompts.h"
#include "windows/party/TimedActionWindow.h"

void RegisterPartyLayouts() {
    DeclarePartyRoutes();
    // One class stands for the whole set: once it is found, the registrations below are skipped,
    // while the routes above are declared on every call.
    if (UILayoutRegistry::FindBehaviour("StringRequestWindow")) return;
    MemberListRow::RegisterLayout();
    StringRequestWindow::RegisterLayout();
    ValuePromptPanel::RegisterLayout();
    TextPromptPanel::RegisterLayout();
    MountActionPanel::RegisterLayout();
    PayConfirmPopup::RegisterLayout();
    ItemPreviewWindow::RegisterLayout();
}
