#include "ui/InterfaceLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "ui/SpinnerOverlay.h"

void RegisterInterfaceLayouts() {
    UILayout::RegisterBundleKind();
    SpinnerOverlay::RegisterLayout();
}
