/*
 * Enters the page windows' behaviour classes in the layout registry, after declaring their queue
 * routes.
 */
#include "windows/pages/PageLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/pages/CategoryPages.h"
#include "windows/pages/CellShowcasePage.h"
#include "windows/pages/CommandItemListWindow.h"
#include "windows/pages/CommandItemPage.h"
#include "windows/pages/EventNoticePanel.h"
#include "windows/widgets/MessageRelayPanel.h"
#include "windows/pages/RankingListWindow.h"
#include "windows/pages/RankingRow.h"
#include "windows/pages/TripleCommandPanel.h"

void RegisterPageLayouts() {
    DeclarePageRoutes();
    // CommandItemPage is the first class entered below, so finding its name means an earlier call
    // got here and the rest is skipped. The routes stand before this test and are declared on each
    // call.
    if (UILayoutRegistry::FindBehaviour("CommandItemPage")) return;
    CommandItemPage::RegisterLayout();
    CommandItemListWindow::RegisterLayout();
    TripleCommandPanel::RegisterLayout();
    CategoryPageOne::RegisterLayout();
    CategoryPageTwo::RegisterLayout();
    CategoryPageThree::RegisterLayout();
    CategoryPageFour::RegisterLayout();
    RankingRow::RegisterLayout();
    RankingListWindow::RegisterLayout();
    EventNoticePanel::RegisterLayout();
    MessageRelayPanel::RegisterLayout();
    CellShowcasePage::RegisterLayout();
}
