/*
 * Declares the family's routes, then adds its behaviour classes to the layout registry unless they
 * are there already.
 */
#include "windows/cmdscene/CmdSceneLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/cmdscene/CommandCellPage.h"
#include "windows/cmdscene/CommandSceneCell.h"
#include "windows/cmdscene/CommandSceneWindow.h"
#include "windows/cmdscene/CommandWindowButtons.h"
#include "windows/cmdscene/LabelPairRelay.h"
#include "windows/cmdscene/NpcFunctionMenu.h"
#include "windows/cmdscene/ScrollBarPresets.h"
#include "windows/cmdscene/SplitLabelPanel.h"

void RegisterCmdSceneLayouts() {
    DeclareCmdSceneRoutes();
    // One class stands for the whole group: once it is found, the rest are taken as registered.
    // The routes above are declared on every call.
    if (UILayoutRegistry::FindBehaviour("CommandSceneWindow")) return;
    CommandSceneWindow::RegisterLayout();
    CommandSceneCell::RegisterLayout();
    CommandCellPage::RegisterLayout();
    NpcFunctionMenu::RegisterLayout();
    SplitLabelPanel::RegisterLayout();
    LabelPairRelay::RegisterLayout();
    UILayoutRegistry::AddBehaviour<CommandWindowButtons>("CommandWindowButtons");
    RegisterScrollBarPresets();
}
