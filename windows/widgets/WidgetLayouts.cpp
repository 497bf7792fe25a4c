/*
 * Adds the shared widgets to the layout registry in one pass, each through its own registration
 * function, with a lookup up front that turns a repeat call into a no-op.
 */
#include "windows/widgets/WidgetLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/BadgeButton.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/IdButton.h"
#include "windows/widgets/KindButton.h"
#include "windows/widgets/MedalItem.h"
#include "windows/widgets/ScrollBarSizeLock.h"
#include "windows/widgets/ScrollThumbs.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/StepPointer.h"
#include "windows/widgets/TextFrame.h"

void RegisterWidgetLayouts() {
    // IconCell stands for the whole list: if that name is already registered, from here or
    // elsewhere, none of the calls below run.
    if (UILayoutRegistry::FindBehaviour("IconCell")) return;  // once per run
    IconCell::RegisterLayout();
    ScrollBarSizeLock::RegisterLayout();
    BadgeButton::RegisterLayout();
    StepPointer::RegisterLayout();
    MedalItem::RegisterLayout();
    IdButton::RegisterLayout();
    KindButton::RegisterLayout();
    TextFrame::RegisterLayout();
    // PlainFrame has no include of its own; its declaration comes in through one of the headers
    // above.
    PlainFrame::RegisterLayout();
    AvatarPreview::RegisterLayout();
    SpinnerIconCell::RegisterLayout();
    RegisterScrollThumbLayouts();
}
