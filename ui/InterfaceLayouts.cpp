/*
 * Declares the interface's routes, windows and requests first, then registers the bundle and
 * sprite layout kinds and the layouts of three behaviour classes.
 */
#include "ui/InterfaceLayouts.h"

#include "platform/sprite2d/tk2dLayoutKinds.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/GoodsShowcasePage.h"
#include "ui/SpinnerOverlay.h"
#include "ui/StatusIconBar.h"

void RegisterInterfaceLayouts() {
    DeclareInterfaceRoutes();
    UILayout::RegisterBundleKind();
    RegisterSprite2dLayoutKinds();
    SpinnerOverlay::RegisterLayout();
    GoodsShowcasePage::RegisterLayout();
    StatusIconBar::RegisterLayout();
}
