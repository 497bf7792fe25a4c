/*
 * Adds the option cells and panels to the layout registry in a single pass, and treats one
 * behaviour name already present there as proof that the pass has run.
 */
#include "windows/options/OptionLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/options/BlankComponents.h"
#include "windows/options/BonusListCell.h"
#include "windows/options/EffectFader.h"
#include "windows/options/FourValuePanel.h"
#include "windows/options/IconLoadingMark.h"
#include "windows/options/OptionGridPanel.h"
#include "windows/options/OptionRowPanel.h"
#include "windows/widgets/PickIconCell.h"
#include "windows/options/TargetIconCell.h"

void RegisterOptionLayouts() {
    if (UILayoutRegistry::FindBehaviour("TargetIconCell")) return;  // once per run
    // The check above looks up just one name, so these calls run together or not at all; a panel
    // added here shares that condition.
    TargetIconCell::RegisterLayout();
    PickIconCell::RegisterLayout();
    BonusListCell::RegisterLayout();
    IconLoadingMark::RegisterLayout();
    BlankComponentA::RegisterLayout();
    BlankComponentB::RegisterLayout();
    FourValuePanel::RegisterLayout();
    EffectFader::RegisterLayout();
    EffectFrameCycle::RegisterLayout();
    OptionGridPanel::RegisterLayout();
    OptionRowPanel::RegisterLayout();
}
